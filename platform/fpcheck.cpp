#include "fpcheck.h"

#include "exceptions.h"

#include <cfenv>

namespace lirvo {

float ToSingle(long double v)
{
    if (!FitsSingle(v))
        throw EOverflow();
    return static_cast<float>(v);
}

void RunCheckedSection(void (*body)(void *), void *context)
{
    std::feclearexcept(FE_ALL_EXCEPT);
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
