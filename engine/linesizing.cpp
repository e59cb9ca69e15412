#include "linesizing.h"

#include "fpcheck.h"

#include <cmath>

namespace lirvo {

const float StandardTubes[2 * kStandardTubeRows] = {
    3, 2,       6, 4.4f,    8, 6.4f,    10, 7.9f,   12, 11.1f,
    16, 14.3f,  19, 17.5f,  22, 20,     28, 25.6f,  35, 32,
    42, 39,     54, 51,     64, 60,     76, 72,     89, 85,
    108, 104,   133, 125,   159, 150,   219, 205,
};

namespace {

using ext = long double;

constexpr ext kInv3600 = 1.0L / 3600;
constexpr ext kInvPi = 1.0L / static_cast<ext>(3.1415);
constexpr double kPi = 3.1415;

} // namespace

TTubeSize SelectTube(float d) noexcept
{
    // Walks the flat table as pairs: the row after the last one whose inner
    // diameter is below d. Starting at row 1 covers d <= 2 mm.
    int row = 1;
    for (int i = 0; i <= 17; ++i) {
        if (!(StandardTubes[2 * i + 1] >= d))
            row = i + 1;
    }
    return {StandardTubes[2 * row], StandardTubes[2 * row + 1]};
}

TLineResult SizeLine(float massFlow, float density, float w0)
{
    TLineResult r;
    r.V = ToSingle(static_cast<ext>(massFlow) / density);
    r.A = ToSingle(((r.V / static_cast<ext>(w0)) * kInv3600) * 10000);
    const double area = static_cast<double>(((4 * static_cast<ext>(r.A)) * 100) * kInvPi);
    r.d = ToSingle(sqrtl(area));
    r.Tube = SelectTube(r.d);
    const ext din = r.Tube.Inner;
    r.w = ToSingle((((4 * static_cast<ext>(r.V)) * kInv3600) * 1000000) / ((kPi * din) * din));
    return r;
}

bool VelocityWarning(const TLineResult &suction, const TLineResult &discharge) noexcept
{
    return suction.w > kSuctionVelocityLimit || discharge.w > kDischargeVelocityLimit;
}

} // namespace lirvo
