#pragma once
// Floating-point failure checks without hardware traps (the GUI toolkit is
// not written for them): a checked section clears the sticky flags, runs the
// arithmetic, and turns what it raised into the failure family. Invalid
// operation, division by zero and overflow fail; underflow, denormal operands
// and inexact results pass silently.

#include <utility>

namespace lirvo {

// True when `v` rounds to a finite single (ties to even: the midpoint between
// FLT_MAX and 2^128 already overflows).
inline bool FitsSingle(long double v) noexcept
{
    return !(v >= 0x1.ffffffp127L || v <= -0x1.ffffffp127L);
}

// Stores an extended result as a single; EOverflow when it does not fit.
// Spelled out because converting an out-of-range value is undefined in C++.
float ToSingle(long double v);

void ClearFloatingPointFlags() noexcept;

// Throws EInvalidOp, EZeroDivide or EOverflow for a raised flag, in that order
// of precedence.
void RaiseFloatingPointFailures();

// Runs `arithmetic` as one checked section and returns its result. Keep the
// arithmetic in a function the optimiser cannot see through (LIRVO_OPAQUE),
// or it may move it across the flag calls.
template <class F>
auto CheckedSection(F &&arithmetic)
{
    ClearFloatingPointFlags();
    auto result = std::forward<F>(arithmetic)();
    RaiseFloatingPointFailures();
    return result;
}

} // namespace lirvo

#if defined(__GNUC__) && !defined(__clang__)
#define LIRVO_OPAQUE __attribute__((noipa))
#else
#define LIRVO_OPAQUE __attribute__((noinline))
#endif
