#pragma once
// Sizing one refrigerant line against the table of standard copper tubes.
//
// Each step is evaluated in extended precision and stored as a single:
//   V = m / rho                                   volumetric flow, m^3/h
//   A = ((V / w0) * (1/3600)) * 10000             required cross-section, cm^2
//   d = sqrt(double(((4 * A) * 100) * (1/3.1415))) required inside diameter, mm
//   tube = the first row whose inner diameter is >= d (rows 1 to 18)
//   w = (((4 * V) * (1/3600)) * 1000000) / ((3.1415 * Din) * Din)   m/s
// 1/3600 is the extended quotient; 1/3.1415 the extended reciprocal of the
// double 3.1415. A d of exactly 20 takes 22 x 20, 20.01 takes 28 x 25.6; a d
// above 150 always takes 219 x 205. A d of 2 mm or less takes 6 x 4.4, the
// smallest tube ever recommended (3 x 2 only bounds it from below).

namespace lirvo {

// The three lines, always handled in this order.
enum class TPipeLine { Suction = 0, Discharge = 1, Liquid = 2 };

inline constexpr int kPipeLineCount = 3;

// Design velocities w0 and warning limits, m/s. The liquid line has no limit.
inline constexpr float kDesignVelocity[kPipeLineCount] = {14.0f, 17.0f, 1.25f};
inline constexpr float kSuctionVelocityLimit = 15.0f;
inline constexpr float kDischargeVelocityLimit = 18.0f;

// A standard tube, mm.
struct TTubeSize {
    float Outer;
    float Inner;
};

// 19 rows of (outer, inner) diameters in mm, both rising strictly.
inline constexpr int kStandardTubeRows = 19;
extern const float StandardTubes[2 * kStandardTubeRows];

struct TLineResult {
    float V;        // volumetric flow, m^3/h (shown)
    float A;        // required cross-section, cm^2
    float d;        // required inside diameter, mm
    TTubeSize Tube; // chosen tube; its outer diameter is shown
    float w;        // actual velocity in the chosen tube, m/s (shown)
};

TTubeSize SelectTube(float d) noexcept;

// Sizes one line. Throws EOverflow if a stored step does not fit a single
// (only reachable with flows far beyond any plant).
TLineResult SizeLine(float massFlow, float density, float w0);

// True when the suction velocity is above 15 m/s or the discharge velocity
// above 18 m/s; exactly 15 or 18 is no warning.
bool VelocityWarning(const TLineResult &suction, const TLineResult &discharge) noexcept;

} // namespace lirvo
