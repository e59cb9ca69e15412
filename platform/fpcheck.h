#pragma once
// Floating-point failure checks without hardware traps (the GUI toolkit is
// not written for them): a checked section clears the sticky flags, runs the
// arithmetic, and turns what it raised into the failure family. Invalid
// operation, division by zero and overflow fail; underflow, denormal operands
// and inexact results pass silently.

#include <type_traits>

namespace lirvo {

// True when `v` rounds to a finite single (ties to even: the midpoint between
// FLT_MAX and 2^128 already overflows).
inline bool FitsSingle(long double v) noexcept
{
    return !(v >= 0x1.ffffffp127L || v <= -0x1.ffffffp127L);
}

[[noreturn]] void ThrowOverflow();

// Stores an extended result as a single; EOverflow when it does not fit.
// Spelled out because converting an out-of-range value is undefined in C++.
inline float ToSingle(long double v)
{
    if (!FitsSingle(v)) [[unlikely]]
        ThrowOverflow();
    return static_cast<float>(v);
}

// Clears the flags, calls body(context), then throws EInvalidOp, EZeroDivide
// or EOverflow for a raised flag, in that order of precedence. The body is
// called through a pointer from another unit, so the optimiser cannot move
// its arithmetic out across the flag operations.
void RunCheckedSection(void (*body)(void *), void *context);

// Runs `arithmetic` as one checked section and returns its result.
template <class F>
auto CheckedSection(F &&arithmetic)
{
    struct Context {
        std::remove_reference_t<F> *body;
        std::invoke_result_t<F &> result;
    } context{&arithmetic, {}};
    RunCheckedSection(
        [](void *p) {
            auto *c = static_cast<Context *>(p);
            c->result = (*c->body)();
        },
        &context);
    return context.result;
}

} // namespace lirvo
