#pragma once
// Number texts: the one reading rule and the one writing rule of the program.
// Both take the decimal separator as an argument; only locale.h asks the
// system which separator the user has chosen.
//
// Reading. A text is a number when, left to right, it is:
//   spaces (the space character only; a tab is not a space)
//   an optional sign, '+' or '-'
//   digits, optionally the separator and more digits; at least one digit or
//     the separator must be there, so "." and "-." read as zero
//   optionally 'E' or 'e', an optional sign and the exponent's digits; the
//     digits are read while the exponent is below 500, and a digit left over
//     once it has reached 500 makes the text not a number ("1e0499" and
//     "1e4999" are numbers, "1e5000" is not); no digits count as 0 ("1e" is 1)
//   spaces, and nothing else.
// No thousands separator. The decimal value is rounded correctly (to nearest,
// ties to even) to the 80-bit extended format; a value beyond its range is not
// a number, one too small for it is zero. Storing the result as a single
// rounds once more; a finite value beyond the single range overflows
// ("1e39" -> overflow, "3.4028235e38" -> FLT_MAX).
//
// Writing (fixed notation, 6 significant digits, `decimals` of 1 or 2). The
// value is widened exactly and written with 18 significant digits, correctly
// rounded. With E its count of integer digits (0 or less below 1), those
// digits are cut to min(E + decimals, 6) by the next digit alone, 5 or more
// rounding the magnitude up:
//   12.25, 1 decimal      -> "12.3"       0.125, 2 decimals  -> "0.13"
//   12345.67, 2 decimals  -> "12345.70"   123456.7, 1 decimal -> "123457.0"
//   76, 1 decimal         -> "76.0"       0.04, 1 decimal    -> "0.0"
// Past six integer digits the text turns scientific, trailing zeros dropped:
//   1234567.8 -> "1.23457E6"    1000000 -> "1E6"    999999.94 -> "1E6"
// A value that rounds to zero carries no minus sign: -0.01, 1 decimal -> "0.0".

#include <cstddef>
#include <string>
#include <string_view>

namespace lirvo {

enum class ReadStatus { Ok, NotANumber, Overflow };

// The value of `text` in extended precision. Never throws; Overflow is not
// returned here (an extended value cannot overflow the extended range).
ReadStatus ReadExtended(std::string_view text, char separator, long double &value) noexcept;

// The value of `text` stored as a single: Ok, NotANumber, or Overflow when the
// number is beyond the single range.
ReadStatus ReadSingle(std::string_view text, char separator, float &value) noexcept;

// The throwing form that handlers use: EConvertError for a text that is not a
// number, EOverflow for one beyond the single range.
float TextToSingle(std::string_view text, char separator);

// Longest text WriteFixed produces ("-1.23457E38" and "-123456.00" both fit).
inline constexpr std::size_t kMaxNumberText = 16;

// Writes `value` by the writing rule into `out` (at least kMaxNumberText
// bytes, not terminated) and returns the length. `decimals` is 1 or 2.
std::size_t WriteFixed(float value, int decimals, char separator, char *out) noexcept;

std::string FloatToFixed(float value, int decimals, char separator);

} // namespace lirvo
