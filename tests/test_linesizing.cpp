#include "linesizing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lirvo;

namespace {

struct TubeCase {
    float d;
    float outer, inner;
};

TEST(SelectTube, EdgesOfTheTable)
{
    const TubeCase cases[] = {
        {20.0f, 22, 20},     // equal to a row's inner diameter takes that row
        {20.01f, 28, 25.6f}, // just above takes the next
        {4.0f, 6, 4.4f},
        {2.05f, 6, 4.4f},
        {4.4f, 6, 4.4f},
        {std::nextafter(4.4f, 5.0f), 8, 6.4f},
        {150.0f, 159, 150},
        {150.01f, 219, 205}, // above the last row's inner diameter
        {205.0f, 219, 205},
        {300.0f, 219, 205},  // too small, but the largest there is
        {2.0f, 6, 4.4f},     // at most 2 mm: the smallest recommended tube
        {1.76f, 6, 4.4f},
        {0.0f, 6, 4.4f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.d);
        const TTubeSize t = SelectTube(c.d);
        EXPECT_EQ(t.Outer, c.outer);
        EXPECT_EQ(t.Inner, c.inner);
    }
}

TEST(SelectTube, TableRisesStrictlyAndHas19Rows)
{
    for (int row = 1; row < kStandardTubeRows; ++row) {
        EXPECT_LT(StandardTubes[2 * row - 2], StandardTubes[2 * row]);
        EXPECT_LT(StandardTubes[2 * row - 1], StandardTubes[2 * row + 1]);
    }
    EXPECT_EQ(StandardTubes[36], 219.0f);
    EXPECT_EQ(StandardTubes[37], 205.0f);
}

TEST(SizeLine, TooSmallLargestTubeRaisesTheVelocityByTheAreaRatio)
{
    // A flow needing about 300 mm in a 205 mm bore: (300/205)^2 ~ 2.14 times w0.
    const float w0 = 14.0f;
    const float area = 3.1415f * 300 * 300 / 4 / 100;        // cm^2
    const float flow = area / 10000 * 3600 * w0 * 1.0f;     // m^3/h at density 1
    const TLineResult r = SizeLine(flow, 1.0f, w0);
    EXPECT_NEAR(r.d, 300.0f, 0.01f);
    EXPECT_EQ(r.Tube.Outer, 219.0f);
    EXPECT_NEAR(r.w / w0, (300.0 / 205) * (300.0 / 205), 1e-4);
}

TEST(SizeLine, LargeEnoughTubeKeepsTheDesignVelocity)
{
    for (float flow = 10; flow < 100000; flow *= 1.37f) {
        for (int line = 0; line < kPipeLineCount; ++line) {
            const float w0 = kDesignVelocity[line];
            const TLineResult r = SizeLine(flow, 25.0f, w0);
            if (r.d > 205)
                continue;
            EXPECT_LE(r.w, w0 * (1 + 1e-6f)) << flow << " " << line;
            EXPECT_GE(r.Tube.Inner, r.d);
        }
    }
}

TEST(SizeLine, TinyDischargeFlowGetsTheSmallestRecommendedTube)
{
    // R404A at T0 20, TK 55 needs about 1.76 mm for 18 kg/h.
    const TLineResult r = SizeLine(18.0f, 121.465f, 17.0f);
    EXPECT_LT(r.d, 2.0f);
    EXPECT_EQ(r.Tube.Outer, 6.0f);
    EXPECT_EQ(r.Tube.Inner, 4.4f);
    EXPECT_TRUE(std::isfinite(r.w));
    EXPECT_LT(r.w, 17.0f);
}

TEST(VelocityWarning, LimitsAreStrict)
{
    const auto line = [](float w) {
        TLineResult r{};
        r.w = w;
        return r;
    };
    EXPECT_FALSE(VelocityWarning(line(15), line(18)));
    EXPECT_TRUE(VelocityWarning(line(std::nextafter(15.0f, 16.0f)), line(0)));
    EXPECT_TRUE(VelocityWarning(line(0), line(std::nextafter(18.0f, 19.0f))));
    EXPECT_FALSE(VelocityWarning(line(14.9f), line(17.9f)));
}

} // namespace
