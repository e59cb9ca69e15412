#pragma once
// Densities of the three refrigerants from their built-in correlations.
//
// Every coefficient is the double nearest to its printed decimal unless it is
// a single; each formula is evaluated in extended precision, powers as
// repeated multiplication starting from the coefficient (c*T*T*T), terms left
// to right, and the result rounded to single. The argument of exp is rounded
// to double before the call. The 64-bit significand shows: R134a's liquid
// density at TK = 47.39f is 1124.4400634765625 in extended precision but
// 1124.43994140625 in double.
//
// Valid for -50 <= T0 <= 20 and 25 <= TK <= 55 (degrees C), where every
// density is positive and finite.

namespace lirvo {

// Positions in the main window's refrigerant list.
enum TRefrigerant { R22 = 0, R404A = 1, R134a = 2 };

inline constexpr int kRefrigerantCount = 3;

// "R22", "R404A", "R134a".
const char *RefrigerantName(TRefrigerant refrigerant) noexcept;

// kg/m^3. Suction vapour depends on T0 only, liquid on TK only.
float SuctionDensity(TRefrigerant refrigerant, float T0) noexcept;
float DischargeDensity(TRefrigerant refrigerant, float T0, float TK) noexcept;
float LiquidDensity(TRefrigerant refrigerant, float TK) noexcept;

} // namespace lirvo
