// The portable number texts against <charconv>: the header's examples, then
// the values where shortest-digit printing goes wrong (powers of two,
// subnormals, integers past 2^53, ties), then random bit patterns.

#include "charconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace lirvo::charconv;

namespace {

using Writer = std::to_chars_result (*)(char *, char *, double);

std::string write(Writer f, double v)
{
    char buf[400];
    const auto r = f(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

std::string plain(double v) { return write([](char *a, char *b, double x) { return portable::toChars(a, b, x, portable::Form::Plain); }, v); }
std::string fixedShortest(double v) { return write([](char *a, char *b, double x) { return portable::toChars(a, b, x, portable::Form::Fixed); }, v); }

std::string printfForm(double v, char conversion, int precision)
{
    char buf[400];
    const auto r = portable::toCharsPrintf(buf, buf + sizeof buf, v, conversion, precision);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(Charconv, HeaderExamples)
{
    struct { double v; const char *plain; } shortest[] = {
        {0.1, "0.1"}, {1e22, "1e+22"}, {100, "100"}, {1234567, "1234567"}, {1e-7, "1e-07"},
        {0.0, "0"}, {-0.0, "-0"}, {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"}, {std::nan(""), "nan"},
    };
    for (const auto &c : shortest) {
        EXPECT_EQ(plain(c.v), c.plain) << c.plain;
        EXPECT_EQ(write(toChars, c.v), c.plain) << c.plain;
    }
    EXPECT_EQ(fixedShortest(1e-7), "0.0000001");
    EXPECT_EQ(fixedShortest(2.5e20), "250000000000000000000");
    EXPECT_EQ(fixedShortest(std::ldexp(1.0, 60)), "1152921504606846976");
    EXPECT_EQ(printfForm(0.125, 'f', 2), "0.12");
    EXPECT_EQ(printfForm(2.675, 'f', 2), "2.67");
    EXPECT_EQ(printfForm(0.1, 'g', 17), "0.10000000000000001");

    struct { const char *text; double value; std::size_t used; std::errc ec; } reads[] = {
        {"1.5", 1.5, 3, std::errc()},
        {"-0.25e1", -2.5, 7, std::errc()},
        {"1e", 1, 1, std::errc()},
        {"1e+", 1, 1, std::errc()},
        {".5", 0.5, 2, std::errc()},
        {"5.", 5, 2, std::errc()},
        {"1e400", 7, 5, std::errc::result_out_of_range},
        {"1e-400", 7, 6, std::errc::result_out_of_range},
        {"+1", 7, 0, std::errc::invalid_argument},
        {" 1", 7, 0, std::errc::invalid_argument},
        {"0x10", 0, 1, std::errc()},
        {"-", 7, 0, std::errc::invalid_argument},
    };
    for (const auto &c : reads) {
        for (auto f : {portable::fromChars, fromChars}) {
            double v = 7;
            const auto r = f(c.text, c.text + std::strlen(c.text), v);
            EXPECT_EQ(r.ec, c.ec) << c.text;
            if (r.ec == std::errc()) {
                EXPECT_EQ(r.ptr - c.text, static_cast<std::ptrdiff_t>(c.used)) << c.text;
            }
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    double v = 7;
    const char inf[] = "inf";
    EXPECT_EQ(portable::fromChars(inf, inf + 3, v).ec, std::errc::invalid_argument);
    EXPECT_EQ(v, 7);
}

// Every form of `v` as <charconv> writes it, and the shortest text read back.
void expectSameAsStandard(double v)
{
    char a[400];
    auto same = [&](std::to_chars_result r, const std::string &mine, const char *what) {
        ASSERT_EQ(std::string(a, r.ptr), mine) << what << " of " << std::hexfloat << v;
    };
    same(std::to_chars(a, a + sizeof a, v), plain(v), "shortest");
    same(std::to_chars(a, a + sizeof a, v, std::chars_format::fixed), fixedShortest(v), "fixed shortest");
    for (int d : {0, 1, 2, 6})
        same(std::to_chars(a, a + sizeof a, v, std::chars_format::fixed, d), printfForm(v, 'f', d), "fixed");
    same(std::to_chars(a, a + sizeof a, v, std::chars_format::general, 17), printfForm(v, 'g', 17), "%.17g");
    if (std::isfinite(v)) {
        const std::string text = plain(v);
        double back = 0;
        const auto r = portable::fromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
}

TEST(Charconv, HardValuesAsTheStandardLibrary)
{
    std::vector<double> values = {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                  1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 9007199254740993.0, 0.3, 2.675, 0.125,
                                  123456789012345680000.0, 1e-5, 9.5, 0.5, 1.5, 2.5};
    for (int e = -1074; e < 1024; ++e) {
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)});
    }
    for (double v : values) {
        expectSameAsStandard(v);
        expectSameAsStandard(-v);
    }
}

TEST(Charconv, RandomValuesAsTheStandardLibrary)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        expectSameAsStandard(any);
        // Figures of the size a design prints, and short decimals as typed.
        expectSameAsStandard(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 70));
        expectSameAsStandard(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 1000);
    }
}

} // namespace
