#include "numtext.h"

#include "exceptions.h"
#include "fpcheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace lirvo {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that are exact in a 64-bit significand (5^27 < 2^64).
constexpr int kMaxExactPow10 = 27;
// base^0 .. base^(N-1), computed exactly at compile time.
template <class T, std::size_t N>
constexpr std::array<T, N> Powers(T base)
{
    std::array<T, N> p{};
    T v = 1;
    for (auto &x : p) {
        x = v;
        v *= base;
    }
    return p;
}

constexpr auto kExactPow10 = Powers<long double, kMaxExactPow10 + 1>(10);

// The digits of an accepted mantissa, with everything needed to rebuild it.
struct Mantissa {
    std::uint64_t head = 0;      // first up to 19 significant digits
    int headDigits = 0;          // how many are in `head`
    bool more = false;           // further significant digits were cut off
    std::int64_t scale = 0;      // value = head * 10^scale, when !more
};

long double SlowValue(std::string_view text, std::size_t begin, std::size_t end,
                      char separator, std::int64_t exponent)
{
    // Digits only, no decimal point: the rebuilt text means the same under any
    // C locale strtold might be running in.
    std::string digits;
    digits.reserve(end - begin + 24);
    std::int64_t fractionDigits = 0;
    bool inFraction = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c == separator && !inFraction) {
            inFraction = true;
            continue;
        }
        if (digits.empty() && c == '0') {
            if (inFraction)
                ++fractionDigits;
            continue;
        }
        digits.push_back(c);
        if (inFraction)
            ++fractionDigits;
    }
    digits += 'e';
    digits += std::to_string(exponent - fractionDigits);
    errno = 0;
    const long double v = std::strtold(digits.c_str(), nullptr);
    return v;
}

} // namespace

ReadStatus ReadExtended(std::string_view text, char separator, long double &value) noexcept
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t mantissaBegin = i;
    Mantissa m;
    bool anyDigit = false;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (separatorSeen)
                --m.scale;
            if (m.headDigits == 0 && c == '0')
                continue;
            if (m.headDigits < 19) {
                m.head = m.head * 10 + static_cast<unsigned>(c - '0');
                ++m.headDigits;
            } else {
                m.more = true;
                ++m.scale;
            }
        } else if (c == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (!anyDigit && !separatorSeen)
        return ReadStatus::NotANumber;
    const std::size_t mantissaEnd = i;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return ReadStatus::NotANumber;

    long double v;
    if (m.head == 0) {
        v = 0;
    } else if (!m.more && m.scale + exponent >= -kMaxExactPow10 && m.scale + exponent <= kMaxExactPow10) {
        // Both operands exact, one rounding: correctly rounded.
        const std::int64_t q = m.scale + exponent;
        const long double head = static_cast<long double>(m.head);
        v = q >= 0 ? head * kExactPow10[q] : head / kExactPow10[-q];
    } else {
        v = SlowValue(text, mantissaBegin, mantissaEnd, separator, exponent);
        if (std::isinf(v))
            return ReadStatus::NotANumber;
    }
    value = negative ? -v : v;
    return ReadStatus::Ok;
}

ReadStatus ReadSingle(std::string_view text, char separator, float &value) noexcept
{
    long double v;
    if (ReadExtended(text, separator, v) != ReadStatus::Ok)
        return ReadStatus::NotANumber;
    if (!FitsSingle(v))
        return ReadStatus::Overflow;
    value = static_cast<float>(v);
    return ReadStatus::Ok;
}

float TextToSingle(std::string_view text, char separator)
{
    float v = 0;
    switch (ReadSingle(text, separator, v)) {
    case ReadStatus::Ok:
        return v;
    case ReadStatus::Overflow:
        throw EOverflow();
    case ReadStatus::NotANumber:
        break;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr auto kPow10 = Powers<std::uint64_t, 20>(10);
constexpr auto kPow10Wide = Powers<u128, 39>(10);
constexpr auto kPow5 = Powers<u128, 40>(5);

// Decimal digits of v >= 1: estimated from its bit length (log10 2 ~
// 1233/4096), then corrected by one comparison.
int DigitCount(u128 v)
{
    const std::uint64_t high = static_cast<std::uint64_t>(v >> 64);
    const int bits = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
    const int estimate = (bits * 1233) >> 12; // digits - 1 or digits
    return estimate + (v >= kPow10Wide[estimate] ? 1 : 0);
}

char *WriteUnsigned(std::uint64_t v, char *out)
{
    char tmp[20];
    int k = 0;
    do {
        tmp[k++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (k > 0)
        *out++ = tmp[--k];
    return out;
}

std::size_t WriteZero(int decimals, char separator, char *out)
{
    char *p = out;
    *p++ = '0';
    *p++ = separator;
    for (int i = 0; i < decimals; ++i)
        *p++ = '0';
    return static_cast<std::size_t>(p - out);
}

} // namespace

std::size_t WriteFixed(float value, int decimals, char separator, char *out) noexcept
{
    if (std::isnan(value)) {
        std::memcpy(out, "NAN", 3);
        return 3;
    }
    const bool negative = std::signbit(value);
    if (std::isinf(value)) {
        std::memcpy(out, negative ? "-INF" : "INF", negative ? 4 : 3);
        return negative ? 4 : 3;
    }
    const float magnitude = std::fabs(value);
    // Below 0.001 the integer digit count E is -3 or less, so E + decimals < 0
    // and nothing survives the cut. No float lies between 0.001 and 1e-3f.
    if (magnitude < 1e-3f)
        return WriteZero(decimals, separator, out);

    // magnitude = m * 2^e2 exactly; as a decimal, digits * 10^-k.
    std::uint32_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    std::uint32_t m = (bits & 0x7fffffu) | 0x800000u;
    int e2 = static_cast<int>((bits >> 23) & 0xffu) - 150;
    if (e2 < 0) {
        const int shift = std::min(std::countr_zero(m), -e2);
        m >>= shift;
        e2 += shift;
    }
    u128 exact;
    int k = 0;
    if (e2 >= 0) {
        exact = static_cast<u128>(m) << e2;
    } else {
        k = -e2; // at most 34 for magnitudes from 0.001 up
        exact = static_cast<u128>(m) * kPow5[k];
    }
    const int digits = DigitCount(exact);
    int E = digits - k;

    // 18 significant digits, correctly rounded (ties to even).
    std::uint64_t q18;
    if (digits > 18) {
        std::uint64_t q, r, half;
        if ((exact >> 64) == 0) { // the common case: plain 64-bit division
            const std::uint64_t e = static_cast<std::uint64_t>(exact), p = kPow10[digits - 18];
            q = e / p;
            r = e - q * p;
            half = p / 2;
        } else {
            const u128 p = kPow10Wide[digits - 18];
            const u128 q128 = exact / p;
            const u128 r128 = exact - q128 * p;
            const u128 half128 = p / 2;
            q = static_cast<std::uint64_t>(q128);
            // Only the comparison with half matters: scale both down alike.
            r = r128 > half128 ? 2 : r128 == half128 ? 1 : 0;
            half = 1;
        }
        if (r > half || (r == half && (q & 1) != 0))
            ++q;
        q18 = q;
        if (q18 == kPow10[18]) {
            q18 = kPow10[17];
            ++E;
        }
    } else {
        q18 = static_cast<std::uint64_t>(exact) * kPow10[18 - digits];
    }

    int keepDigits = E + decimals < 6 ? E + decimals : 6;
    if (keepDigits < 0)
        return WriteZero(decimals, separator, out);
    const std::uint64_t withNext = q18 / kPow10[17 - keepDigits];
    std::uint64_t kept = withNext / 10;
    const int next = static_cast<int>(withNext % 10);
    const int scale = E - keepDigits; // kept * 10^scale is the written value
    if (next >= 5) {
        ++kept;
        if (kept == kPow10[keepDigits])
            ++E;
    }
    if (kept == 0)
        return WriteZero(decimals, separator, out);

    char *p = out;
    if (negative)
        *p++ = '-';
    if (E > 6) {
        while (kept % 10 == 0)
            kept /= 10;
        char digitsText[20] = {};
        char *end = WriteUnsigned(kept, digitsText);
        *p++ = digitsText[0];
        if (end - digitsText > 1) {
            *p++ = separator;
            for (char *d = digitsText + 1; d != end; ++d)
                *p++ = *d;
        }
        *p++ = 'E';
        p = WriteUnsigned(static_cast<std::uint64_t>(E - 1), p);
        return static_cast<std::size_t>(p - out);
    }
    // scale + decimals >= 0 because keepDigits <= E + decimals.
    const std::uint64_t scaled = kept * kPow10[scale + decimals];
    const std::uint64_t unit = decimals == 1 ? 10 : 100; // constant divisors are cheap
    p = WriteUnsigned(scaled / unit, p);
    *p++ = separator;
    std::uint64_t fraction = scaled % unit;
    for (int i = decimals - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    p += decimals;
    return static_cast<std::size_t>(p - out);
}

std::string FloatToFixed(float value, int decimals, char separator)
{
    char buffer[kMaxNumberText];
    return std::string(buffer, WriteFixed(value, decimals, separator, buffer));
}

} // namespace lirvo
