#pragma once
// Doubles to text and back, locale-free, exactly as <charconv> does them,
// for the standard libraries that lack the floating-point overloads (the
// libc++ of Debian's emscripten, which builds the web page's engine). Where
// the library has them they are used; the portable forms beside them are
// built everywhere, so test_platform holds the two together on this machine:
//
//   toChars(v)            shortest text that reads back as v, fixed or
//                         scientific whichever is shorter (fixed on a tie):
//                         0.1 -> "0.1", 1e+22 -> "1e+22", 100 -> "100",
//                         1234567 -> "1234567", 1e-07 -> "1e-07"
//   toCharsFixed(v)       the same digits in fixed notation:
//                         1e-07 -> "0.0000001", 2.5e+20 -> "250000000000000000000"
//   toCharsFixed(v, d)    d decimals, correctly rounded from the exact binary
//                         value, ties to even: (0.125, 2) -> "0.12",
//                         (2.675, 2) -> "2.67" (it is 2.67499999...)
//   toCharsGeneral(v, p)  printf's %.{p}g: (0.1, 17) -> "0.10000000000000001"
//   fromChars(text, v)    [-]digits[.digits][(e|E)[+|-]digits], correctly
//                         rounded; no leading space, '+' or hexadecimal
//                         ("0x10" reads "0"); a value beyond the double range
//                         is result_out_of_range and leaves v alone. The
//                         portable form reads no "inf" or "nan", which a
//                         JSON number never is
// Non-finite values write "inf", "-inf", "nan", "-nan".
//
// The portable forms lean on snprintf and strtod, which are exact in glibc
// and musl but read LC_NUMERIC: they are meant for the web build, where the
// locale is always "C". Natively the <charconv> overloads are used, which
// never look at the locale.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace lirvo::charconv {

namespace portable {

// Up to 17 significant digits and the decimal exponent of the first:
// 1234.5 -> digits "12345", exponent 3.
struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0;
};

inline bool readsBack(const char *text, double v)
{
    return std::strtod(text, nullptr) == v;
}

// The shortest digits that read back as v (finite, non-zero, positive), the
// nearest such when several of that length do, as Ryu and <charconv> choose.
inline Decimal shortestDigits(double v)
{
    char buf[48];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        // buf is "d.ddde±x": the digits, then the exponent.
        Decimal d;
        const char *e = std::strchr(buf, 'e');
        for (const char *p = buf; p < e; ++p)
            if (*p != '.') d.digits[d.count++] = *p;
        d.exponent = std::atoi(e + 1);
        if (readsBack(buf, v)) return d;
        // The nearest text of this length misses v when v sits at a power of
        // two, whose interval of reading back is narrower below than above;
        // the next text up may still read back.
        Decimal up = d;
        int i = up.count - 1;
        while (i >= 0 && up.digits[i] == '9') up.digits[i--] = '0';
        if (i < 0) {
            up.digits[0] = '1';
            ++up.exponent;
        } else {
            ++up.digits[i];
        }
        char text[48];
        std::snprintf(text, sizeof text, "%c.%.*se%d", up.digits[0], up.count - 1, up.digits + 1, up.exponent);
        if (readsBack(text, v)) return up;
    }
    Decimal d;   // not reached: 17 digits always read back
    std::snprintf(buf, sizeof buf, "%.16e", v);
    const char *e = std::strchr(buf, 'e');
    for (const char *p = buf; p < e; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    d.exponent = std::atoi(e + 1);
    return d;
}

inline std::string scientific(const Decimal &d)
{
    std::string s(1, d.digits[0]);
    if (d.count > 1) {
        s += '.';
        s.append(d.digits + 1, d.count - 1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + e;
}

// A value whose digits end before the point is written as the exact integer
// it is, as printf's %.0f writes it: 2^60 -> "1152921504606846976".
inline std::string fixed(const Decimal &d, double magnitude)
{
    if (d.exponent >= d.count - 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        return buf;
    }
    std::string s;
    if (d.exponent < 0) {
        s.assign("0.").append(-d.exponent - 1, '0').append(d.digits, d.count);
    } else {
        s.assign(d.digits, d.exponent + 1).append(1, '.').append(d.digits + d.exponent + 1, d.count - d.exponent - 1);
    }
    return s;
}

inline std::to_chars_result put(char *first, char *last, const std::string &s)
{
    if (static_cast<std::size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, s.data(), s.size());
    return {first + s.size(), std::errc()};
}

// "inf", "nan", "0" with their signs, or empty for the other values.
inline std::string special(double v)
{
    const char *sign = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return std::string(sign) + "nan";
    if (std::isinf(v)) return std::string(sign) + "inf";
    if (v == 0) return std::string(sign) + "0";
    return {};
}

enum class Form { Plain, Fixed };

inline std::to_chars_result toChars(char *first, char *last, double v, Form form)
{
    std::string s = special(v);
    if (s.empty()) {
        const Decimal d = shortestDigits(std::fabs(v));
        const std::string f = fixed(d, std::fabs(v));
        const std::string e = form == Form::Fixed ? std::string() : scientific(d);
        s = std::signbit(v) ? "-" : "";
        s += form == Form::Fixed || (form == Form::Plain && f.size() <= e.size()) ? f : e;
    }
    return put(first, last, s);
}

inline std::to_chars_result toCharsPrintf(char *first, char *last, double v, char conversion, int precision)
{
    std::string s = special(v);
    if (s.empty() || v == 0) {
        char format[8] = {'%', '.', '*', conversion, 0};
        char buf[400];
        std::snprintf(buf, sizeof buf, format, precision, v);
        s = buf;
    }
    return put(first, last, s);
}

inline std::from_chars_result fromChars(const char *first, const char *last, double &value)
{
    const char *p = first;
    auto digits = [&] {
        const char *begin = p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        return p > begin;
    };
    if (p < last && *p == '-') ++p;
    bool any = digits();
    if (p < last && *p == '.') {
        ++p;
        any = digits() || any;
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char *mark = p++;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        if (!digits()) p = mark;   // "1e" is 1 followed by an "e"
    }
    const std::string text(first, p);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

} // namespace portable

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result toChars(char *first, char *last, double v)
{
    return std::to_chars(first, last, v);
}
inline std::to_chars_result toCharsFixed(char *first, char *last, double v)
{
    return std::to_chars(first, last, v, std::chars_format::fixed);
}
inline std::to_chars_result toCharsFixed(char *first, char *last, double v, int decimals)
{
    return std::to_chars(first, last, v, std::chars_format::fixed, decimals);
}
inline std::to_chars_result toCharsGeneral(char *first, char *last, double v, int precision)
{
    return std::to_chars(first, last, v, std::chars_format::general, precision);
}
inline std::from_chars_result fromChars(const char *first, const char *last, double &value)
{
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result toChars(char *first, char *last, double v)
{
    return portable::toChars(first, last, v, portable::Form::Plain);
}
inline std::to_chars_result toCharsFixed(char *first, char *last, double v)
{
    return portable::toChars(first, last, v, portable::Form::Fixed);
}
inline std::to_chars_result toCharsFixed(char *first, char *last, double v, int decimals)
{
    return portable::toCharsPrintf(first, last, v, 'f', decimals);
}
inline std::to_chars_result toCharsGeneral(char *first, char *last, double v, int precision)
{
    return portable::toCharsPrintf(first, last, v, 'g', precision);
}
inline std::from_chars_result fromChars(const char *first, const char *last, double &value)
{
    return portable::fromChars(first, last, value);
}
#endif

} // namespace lirvo::charconv
