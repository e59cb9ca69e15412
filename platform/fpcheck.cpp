#include "fpcheck.h"

#include "exceptions.h"

#include <cfenv>

namespace lirvo {

void ThrowOverflow()
{
    throw EOverflow();
}

namespace {

// feclearexcept saves and reloads the whole x87 environment, which costs as
// much as the run's arithmetic; clearing the two sets of flags directly does
// the same job.
void ClearFlags() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("fnclex");
#if defined(__SSE__)
    unsigned mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

} // namespace

void RunCheckedSection(void (*body)(void *), void *context)
{
    ClearFlags();
    body(context);
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide();
    if (raised & FE_OVERFLOW)
        throw EOverflow();
}

} // namespace lirvo
