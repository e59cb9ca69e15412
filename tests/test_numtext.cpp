/*
 * Tests the numtext reader and writer at the bit level. The reader cases feed ReadSingle and
 * ReadExtended and compare the results through Hex or memcmp, so -0.0 and 0.0 count as different
 * and a single-ulp difference fails. ReadExtended is also checked against an independent scanner
 * built on strtold_l, run over a corpus file from LIRVO_TEST_DATA. FloatToFixed is checked against
 * stated examples, against a reference that works on printf digit strings over corpus and random
 * bit patterns, and against format invariants on negative inputs. The tests share no state apart
 * from the read-only data files.
 */
#include "numtext.h"

#include "exceptions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale.h>
#include <optional>
#include <random>
#include <string>

using namespace lirvo;

namespace {

// %a prints the exact hexadecimal value, so comparing texts is bit-exact and tells -0.0f apart
// from 0.0f, which == treats as equal.
std::string Hex(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%a", static_cast<double>(v));
    return b;
}

// ---- Reading --------------------------------------------------------------

struct ReadCase {
    const char *name;
    const char *text;
    char separator;
    // nullopt marks a case expected to yield ReadStatus::NotANumber.
    std::optional<float> value; // nullopt: not a number
};

// Lets gtest print a failing case by its name.
std::ostream &operator<<(std::ostream &os, const ReadCase &c) { return os << c.name; }

class ReadTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ReadsByTheRule)
{
    const ReadCase &c = GetParam();
    // Preset so v holds a defined value; it is read only when the status is Ok.
    float v = -12345;
    const ReadStatus s = ReadSingle(c.text, c.separator, v);
    if (!c.value) {
        EXPECT_EQ(s, ReadStatus::NotANumber);
        return;
    }
    ASSERT_EQ(s, ReadStatus::Ok);
    EXPECT_EQ(Hex(v), Hex(*c.value));
}

// The names serve as test names. Notes on some cases: "0e5000" fails because the exponent's first
// three significant digits reach 500, and "nul_inside" passes a char pointer that stops at the
// NUL, so ReadSingle sees "1".
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadTable,
    testing::Values(
        ReadCase{"integer", "826", '.', 826.0f},
        ReadCase{"negative", "-40", '.', -40.0f},
        ReadCase{"plus_sign", "+40", '.', 40.0f},
        ReadCase{"fraction", "17.9", '.', 17.9f},
        ReadCase{"comma_separator", "17,9", ',', 17.9f},
        ReadCase{"odd_separator", "17?9", '?', 17.9f},
        ReadCase{"point_under_comma", "17.9", ',', std::nullopt},
        ReadCase{"comma_under_point", "17,9", '.', std::nullopt},
        ReadCase{"leading_trailing_spaces", "   12.5  ", '.', 12.5f},
        ReadCase{"tab_is_not_a_space", "\t12", '.', std::nullopt},
        ReadCase{"trailing_tab", "12\t", '.', std::nullopt},
        ReadCase{"space_after_sign", "- 12", '.', std::nullopt},
        ReadCase{"inner_space", "1 180", '.', std::nullopt},
        ReadCase{"thousands_separator", "1,180.5", '.', std::nullopt},
        ReadCase{"empty", "", '.', std::nullopt},
        ReadCase{"spaces_only", "   ", '.', std::nullopt},
        ReadCase{"lone_sign", "-", '.', std::nullopt},
        ReadCase{"separator_alone", ".", '.', 0.0f},
        ReadCase{"signed_separator_alone", "-.", '.', -0.0f},
        ReadCase{"trailing_separator", "5.", '.', 5.0f},
        ReadCase{"leading_separator", ".5", '.', 0.5f},
        ReadCase{"two_separators", "1.2.3", '.', std::nullopt},
        ReadCase{"exponent", "1e5", '.', 1e5f},
        ReadCase{"capital_exponent", "2.5E-3", '.', 2.5e-3f},
        ReadCase{"exponent_plus", "1e+2", '.', 100.0f},
        ReadCase{"exponent_without_digits", "1e", '.', 1.0f},
        ReadCase{"exponent_sign_without_digits", "1e-", '.', 1.0f},
        ReadCase{"exponent_then_spaces", "1e2  ", '.', 100.0f},
        ReadCase{"exponent_alone", "e5", '.', std::nullopt},
        ReadCase{"separator_then_exponent", ".e5", '.', 0.0f},
        ReadCase{"exponent_499_tiny", "1e-499", '.', 0.0f},
        ReadCase{"exponent_leading_zeros", "1e0000000002", '.', 100.0f},
        ReadCase{"exponent_0499", "1e-0499", '.', 0.0f},
        ReadCase{"exponent_4999_zero_mantissa", "0e4999", '.', 0.0f},
        ReadCase{"exponent_digit_left_over", "0e5000", '.', std::nullopt},
        ReadCase{"exponent_500_then_digit", "1e-5001", '.', std::nullopt},
        ReadCase{"exponent_4999_negative", "1e-4999", '.', 0.0f},
        ReadCase{"beyond_extended", "1e4999", '.', std::nullopt},
        ReadCase{"beyond_extended_by_digits", "0.0001e4937", '.', std::nullopt},
        ReadCase{"long_digit_string_back_in_range", "0.0000000000000000000000000000000000000001e40", '.', 1.0f},
        ReadCase{"hex", "0x10", '.', std::nullopt},
        ReadCase{"inf", "inf", '.', std::nullopt},
        ReadCase{"nan", "nan", '.', std::nullopt},
        ReadCase{"unicode_minus", "\xe2\x88\x92" "5", '.', std::nullopt},
        ReadCase{"fullwidth_digit", "\xef\xbc\x95", '.', std::nullopt},
        ReadCase{"nul_inside", std::string_view("1\0", 2).data(), '.', 1.0f}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(Read, NulByteIsNotANumber)
{
    float v;
    // With an explicit length of 2 the NUL byte is part of the text and makes it not a number.
    EXPECT_EQ(ReadSingle(std::string_view("1\0", 2), '.', v), ReadStatus::NotANumber);
}

// A text is rounded to extended first, then to single; straight to single
// (or through double) gives another answer on these.
TEST(Read, RoundsToExtendedThenToSingle)
{
    struct {
        const char *text;
        float value;
    } cases[] = {
        // Just above the midpoint between 1 and 1+2^-23 by less than half an
        // extended ulp: extended rounds onto the midpoint, single then rounds
        // it to even, which is 1.
        {"1.0000000596046447753906250000000000001", 1.0f},
        // Just below the midpoint by less than half an extended ulp: extended
        // rounds up onto the midpoint, single rounds to even (1+2^-22).
        {"1.0000001788139343261718749999999999999", 0x1.000004p0f},
        {"47.39", 47.39f},
        {"7.9999999", 8.0f},
        {"-50.0000001", -50.0f},
        {"20.0000009", 20.0f},
        {"20.000001", 0x1.400002p4f},
    };
    for (const auto &c : cases) {
        // Tags any failure in the loop with the text that caused it.
        SCOPED_TRACE(c.text);
        float v;
        ASSERT_EQ(ReadSingle(c.text, '.', v), ReadStatus::Ok);
        EXPECT_EQ(Hex(v), Hex(c.value));
    }
}

TEST(Read, SingleRangeEdges)
{
    float v;
    EXPECT_EQ(ReadSingle("1e39", '.', v), ReadStatus::Overflow);
    EXPECT_EQ(ReadSingle("-1e39", '.', v), ReadStatus::Overflow);
    // "1e4000" passes the exponent grammar ("400" is below 500) but exceeds the single range, so
    // it is Overflow, not NotANumber.
    EXPECT_EQ(ReadSingle("1e4000", '.', v), ReadStatus::Overflow);
    ASSERT_EQ(ReadSingle("3.4028235e38", '.', v), ReadStatus::Ok);
    EXPECT_EQ(v, FLT_MAX);
    // The midpoint between FLT_MAX and 2^128 rounds to even: overflow. One
    // below it is the midpoint once rounded to extended, so it overflows too;
    // an extended ulp further down stays FLT_MAX.
    EXPECT_EQ(ReadSingle("340282356779733661637539395458142568448", '.', v), ReadStatus::Overflow);
    EXPECT_EQ(ReadSingle("340282356779733661637539395458142568447", '.', v), ReadStatus::Overflow);
    ASSERT_EQ(ReadSingle("340282356779733661619092651384433016832", '.', v), ReadStatus::Ok);
    EXPECT_EQ(v, FLT_MAX);
    // Values below the smallest subnormal read as Ok with zero. 1e-40 is subnormal and keeps its
    // value.
    ASSERT_EQ(ReadSingle("1e-50", '.', v), ReadStatus::Ok);
    EXPECT_EQ(v, 0.0f);
    ASSERT_EQ(ReadSingle("1e-40", '.', v), ReadStatus::Ok);
    EXPECT_EQ(v, 1e-40f);
}

TEST(Read, ThrowingFormRaisesTheFamily)
{
    // TextToSingle returns the value or throws EConvertError for a non-number and EOverflow for an
    // out-of-range number.
    EXPECT_EQ(TextToSingle(" 12.5 ", '.'), 12.5f);
    EXPECT_THROW(TextToSingle("abc", '.'), EConvertError);
    EXPECT_THROW(TextToSingle("1e39", '.'), EOverflow);
}

// An independent reading of the rule: a scanner by position, and strtold in
// the C locale for the value. Checked on every text of the public corpus,
// under '.' and ','.
std::optional<long double> ReferenceRead(const std::string &text, char sep)
{
    // Only ' ' is trimmed, so tabs stay in the body and make it fail at the final position check.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    std::size_t end = text.find_last_not_of(' ') + 1;
    std::string body = text.substr(i, end - i);
    std::size_t p = 0;
    std::string c_text;
    // c_text rebuilds the text in C-locale form, with the separator written as '.'.
    if (p < body.size() && (body[p] == '+' || body[p] == '-'))
        c_text += body[p++];
    std::size_t digits = 0;
    while (p < body.size() && std::isdigit(static_cast<unsigned char>(body[p])))
        c_text += body[p++], ++digits;
    bool sepSeen = false;
    if (p < body.size() && body[p] == sep) {
        sepSeen = true;
        c_text += '.';
        ++p;
        while (p < body.size() && std::isdigit(static_cast<unsigned char>(body[p])))
            c_text += body[p++], ++digits;
    }
    // A digit or a separator is required. With no digits a '0' is appended, so "." becomes ".0",
    // giving 0, and "-." becomes "-.0", giving -0.0.
    if (digits == 0 && !sepSeen)
        return std::nullopt;
    if (digits == 0)
        c_text += '0';
    if (p < body.size() && (body[p] == 'e' || body[p] == 'E')) {
        ++p;
        std::string sign;
        if (p < body.size() && (body[p] == '+' || body[p] == '-'))
            sign = body[p++];
        std::string exp;
        while (p < body.size() && std::isdigit(static_cast<unsigned char>(body[p])))
            exp += body[p++];
        // An exponent without digits becomes e0, so "1e" and "1e-" read as 1, and leading zeros
        // are stripped, e.g. "0000000002" becomes "2". More than four significant digits, or four
        // whose first three are at least 500, are rejected: "5001" is rejected and "4999" is kept.
        const std::size_t nz = exp.find_first_not_of('0');
        const std::string significant = nz == std::string::npos ? "" : exp.substr(nz);
        if (significant.size() > 4 || (significant.size() == 4 && std::stoi(significant.substr(0, 3)) >= 500))
            return std::nullopt;
        c_text += "e" + sign + (significant.empty() ? "0" : significant);
    }
    // Anything left over, such as an inner space, a second separator or a letter, rejects the
    // text.
    if (p != body.size())
        return std::nullopt;
    // A C locale made once makes strtold_l read '.' whatever the process locale is.
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const long double v = strtold_l(c_text.c_str(), nullptr, c_locale);
    // strtold_l returns infinity when the value is beyond long double range, which the reference
    // treats as not accepted.
    if (std::isinf(v))
        return std::nullopt;
    return v;
}

TEST(Read, AgreesWithAReferenceOnThePublicCorpus)
{
    std::ifstream in(LIRVO_TEST_DATA "/reader_inputs.txt");
    ASSERT_TRUE(in);
    std::string line;
    int count = 0, accepted = 0;
    while (std::getline(in, line)) {
        for (char sep : {'.', ','}) {
            SCOPED_TRACE("'" + line + "' sep " + sep);
            const auto expected = ReferenceRead(line, sep);
            long double v = 0;
            const ReadStatus s = ReadExtended(line, sep, v);
            ASSERT_EQ(s == ReadStatus::Ok, expected.has_value());
            if (expected) {
                ++accepted;
                // Compares only the first 10 bytes of the long double, the extended value itself,
                // leaving out any padding bytes.
                ASSERT_EQ(std::memcmp(&v, &*expected, 10), 0) << static_cast<double>(v);
            }
        }
        ++count;
    }
    // The counts guard against a missing or truncated corpus passing the test vacuously.
    EXPECT_GT(count, 19000);
    EXPECT_GT(accepted, 19000);
}

TEST(Read, AcceptedTextStaysAcceptedWithSpacesAround)
{
    std::mt19937 rng(7);
    const char alphabet[] = "0123456789+-.eE ";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < length; ++k)
            text += alphabet[rng() % (sizeof alphabet - 1)];
        long double a, b;
        if (ReadExtended(text, '.', a) != ReadStatus::Ok)
            continue;
        SCOPED_TRACE(text);
        // Added spaces must leave the text accepted and its bits unchanged.
        ASSERT_EQ(ReadExtended("  " + text + "   ", '.', b), ReadStatus::Ok);
        EXPECT_EQ(std::memcmp(&a, &b, 10), 0);
    }
}

// ---- Writing --------------------------------------------------------------

struct WriteCase {
    float value;
    int decimals;
    const char *text;
};

TEST(Write, WorkedExamples)
{
    const WriteCase cases[] = {
        // The examples stated in numtext.h.
        {12.25f, 1, "12.3"},
        {0.125f, 2, "0.13"},
        {12345.67f, 2, "12345.70"},
        {123456.7f, 1, "123457.0"},
        {76.0f, 1, "76.0"},
        {0.04f, 1, "0.0"},
        {1234567.8f, 1, "1.23457E6"},
        {1000000.0f, 1, "1E6"},
        {999999.94f, 1, "1E6"},
        {-0.01f, 1, "0.0"},
        // Around them.
        {0.05f, 1, "0.1"},
        {0.005f, 2, "0.00"}, // the single is 0.00499999988...
        {0.0050001f, 2, "0.01"},
        {0.0049f, 2, "0.00"},
        {0.001f, 2, "0.00"},
        {0.0f, 1, "0.0"},
        {-0.0f, 2, "0.00"},
        {-12.25f, 1, "-12.3"},
        {-0.05f, 1, "-0.1"},
        {-0.04f, 2, "-0.04"},
        {175.7f, 1, "175.7"},
        {27.4f, 2, "27.40"},
        {999999.9f, 2, "1E6"},
        {99999.99f, 2, "100000.00"}, // six significant digits at most
        {9999.99f, 2, "9999.99"},
        {999999.4f, 1, "999999.0"},
        {2929687.5f, 1, "2.92969E6"},
        {1e7f, 2, "1E7"},
        {12000000.0f, 1, "1.2E7"},
        {FLT_MAX, 1, "3.40282E38"},
        {-FLT_MAX, 2, "-3.40282E38"},
        {1e-45f, 2, "0.00"},
        {16777216.0f, 1, "1.67772E7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.decimals));
        EXPECT_EQ(FloatToFixed(c.value, c.decimals, '.'), c.text);
    }
    EXPECT_EQ(FloatToFixed(12.25f, 1, ','), "12,3");
    EXPECT_EQ(FloatToFixed(1234567.8f, 1, ','), "1,23457E6");
    EXPECT_EQ(FloatToFixed(0.0f, 2, '?'), "0?00");
}

// An independent writer: 18 digits from glibc's exact printf, then the cut by
// the next digit alone, done on the digit string.
std::string ReferenceWrite(float value, int decimals)
{
    char buf[64];
    // %.17e gives 18 significant digits. E is the decimal exponent plus one, e.g. 12.25 gives
    // "1.225...e+01" and so E = 2.
    std::snprintf(buf, sizeof buf, "%.17e", static_cast<double>(value));
    std::string s = buf;
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::string digits = s.substr(0, 1) + s.substr(2, 17);
    int E = std::stoi(s.substr(s.find('e') + 1)) + 1;
    if (value == 0)
        E = 0, digits = std::string(18, '0');
    // n counts the digits kept down to 10^-decimals, capped at 6 significant. For 12.25 with 1
    // decimal, E = 2 and n = 3, so kept is "122", and the next digit '5' rounds it to "123". For
    // 0.001 with 2 decimals, E = -2 and n = 0, so nothing is kept.
    int n = std::min(E + decimals, 6);
    std::string kept;
    if (n >= 0) {
        kept = digits.substr(0, n);
        if (digits[n] >= '5') {
            int k = n - 1;
            // The carry runs through the nines. If every digit was 9, a 1 is prepended and E
            // grows. For 999999.94 with 1 decimal, E = 6 and n = 6, "999999" becomes "1000000",
            // and E = 7 leads to "1E6".
            while (k >= 0 && kept[k] == '9')
                kept[k--] = '0';
            if (k < 0) {
                kept.insert(kept.begin(), '1');
                ++E;
            } else {
                ++kept[k];
            }
        }
    }
    // An all-zero result prints without a sign, which is why -0.01 with 1 decimal gives "0.0".
    if (kept.find_first_not_of('0') == std::string::npos)
        return "0." + std::string(decimals, '0');
    std::string out = negative ? "-" : "";
    // Above six integer digits the form is scientific with trailing zeros stripped. For 1234567.8,
    // kept is "123457" and the output is "1.23457E6".
    if (E > 6) {
        kept.erase(kept.find_last_not_of('0') + 1);
        out += kept.substr(0, 1);
        if (kept.size() > 1)
            out += "." + kept.substr(1);
        return out + "E" + std::to_string(E - 1);
    }
    // kept holds digits from 10^(E-1) down; place them on a fixed grid.
    const int firstPower = E - 1;
    std::string grid;
    for (int power = std::max(firstPower, 0); power >= -decimals; --power) {
        const int index = firstPower - power;
        grid += index >= 0 && index < static_cast<int>(kept.size()) ? kept[index] : '0';
        if (power == 0)
            grid += '.';
    }
    return out + grid;
}

TEST(Write, AgreesWithAReferenceOnThePublicCorpusAndRandomFloats)
{
    std::vector<std::uint32_t> patterns;
    std::ifstream in(LIRVO_TEST_DATA "/writer_inputs.txt");
    ASSERT_TRUE(in);
    std::string line;
    while (std::getline(in, line))
        patterns.push_back(static_cast<std::uint32_t>(std::stoul(line, nullptr, 16)));
    // The corpus file lists hex bit patterns, one per line.
    EXPECT_EQ(patterns.size(), 5000u);
    std::mt19937 rng(2024);
    for (int i = 0; i < 200000; ++i) {
        // Uniform in bits over the range the run produces, plus some anywhere.
        patterns.push_back(i % 4 == 0 ? static_cast<std::uint32_t>(rng())
                                      : 0x3a800000u + static_cast<std::uint32_t>(rng() % (0x4b800000u - 0x3a800000u)));
    }
    for (std::uint32_t bits : patterns) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        for (int decimals : {1, 2}) {
            SCOPED_TRACE(Hex(v) + " decimals " + std::to_string(decimals));
            ASSERT_EQ(FloatToFixed(v, decimals, '.'), ReferenceWrite(v, decimals));
        }
    }
}

TEST(Write, NeverShowsMinusZeroAndKeepsTheGrammar)
{
    std::mt19937 rng(99);
    for (int i = 0; i < 100000; ++i) {
        // Setting the top bit makes every tested value negative, or -0.0.
        std::uint32_t bits = static_cast<std::uint32_t>(rng()) | 0x80000000u;
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        for (int decimals : {1, 2}) {
            const std::string t = FloatToFixed(v, decimals, '.');
            ASSERT_LE(t.size(), kMaxNumberText);
            // The text must not be a minus sign followed only by zeros and the point, such as
            // "-0.00".
            ASSERT_FALSE(t.rfind("-0.0", 0) == 0 && t.find_first_not_of("-0.") == std::string::npos) << t;
            if (t.find('E') == std::string::npos) {
                // The fixed form must carry exactly decimals digits after the point.
                ASSERT_EQ(t.size() - t.find('.') - 1, static_cast<std::size_t>(decimals)) << t;
            }
        }
    }
}

} // namespace
