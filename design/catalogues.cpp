// The tube catalogues as data; their sources are stated in design.h and in
// each catalogue's source string, which front ends show.

#include "design.h"
#include "hydraulics.h"

#include <array>

namespace lirvo::design {

namespace {

// Lawton Tube's wall tolerances and tempers (design.h).
constexpr Temper kHH = Temper::HalfHard, kH = Temper::Hard;

constexpr TubeRow row(double od, double wall, std::string_view label, Temper temper, double tolerance)
{
    return {od, wall, od - 2 * wall, label, temper, tolerance};
}

// Steel and stainless pipe: ASTM A106, A53 and A312 admit 12.5 % under the
// nominal wall.
constexpr double kPipeTolerance = 0.125;

// The inside diameter as the source states it, where the source gives it
// rounded rather than as OD - 2 wall.
constexpr TubeRow rowId(double od, double wall, double id, std::string_view label)
{
    return {od, wall, id, label, Temper::None, kPipeTolerance};
}

constexpr TubeRow pipe(double od, double wall, std::string_view label)
{
    return {od, wall, od - 2 * wall, label, Temper::None, kPipeTolerance};
}

constexpr double kInch = 25.4;

constexpr TubeRow acr(double odIn, double wallIn, std::string_view label, Temper temper = Temper::Hard)
{
    return {odIn * kInch, wallIn * kInch, (odIn - 2 * wallIn) * kInch, label, temper, 0.10};
}

constexpr std::array kEn12735{
    row(6, 0.8, "6 × 0.8", kHH, 0.15),       row(8, 0.8, "8 × 0.8", kHH, 0.15),
    row(10, 0.8, "10 × 0.8", kHH, 0.15),     row(12, 0.8, "12 × 0.8", kHH, 0.10),
    row(15, 1.0, "15 × 1.0", kHH, 0.13),     row(18, 1.0, "18 × 1.0", kHH, 0.15),
    row(22, 1.2, "22 × 1.2", kHH, 0.15),     row(28, 1.2, "28 × 1.2", kHH, 0.15),
    row(35, 1.5, "35 × 1.5", kH, 0.10),      row(42, 1.5, "42 × 1.5", kH, 0.10),
    row(54, 2.0, "54 × 2.0", kH, 0.10),      row(66.7, 2.0, "66.7 × 2.0", kH, 0.15),
    row(76.1, 2.0, "76.1 × 2.0", kH, 0.15),  row(88.9, 2.0, "88.9 × 2.0", kH, 0.15),
    row(108, 2.5, "108 × 2.5", kH, 0.15),
};

constexpr std::array kAstmB280{
    acr(0.250, 0.030, "1/4", Temper::Annealed), acr(0.375, 0.030, "3/8"),   acr(0.500, 0.035, "1/2"),
    acr(0.625, 0.040, "5/8"),   acr(0.750, 0.042, "3/4"),   acr(0.875, 0.045, "7/8"),
    acr(1.125, 0.050, "1-1/8"), acr(1.375, 0.055, "1-3/8"), acr(1.625, 0.060, "1-5/8"),
    acr(2.125, 0.070, "2-1/8"), acr(2.625, 0.080, "2-5/8"), acr(3.125, 0.090, "3-1/8"),
    acr(3.625, 0.100, "3-5/8"), acr(4.125, 0.110, "4-1/8"),
};

// ASME B36.10M states the inside diameter to 0.01 mm.
constexpr std::array kAsmeSch40{
    rowId(13.7, 2.24, 9.22, "DN 8"),       rowId(17.1, 2.31, 12.48, "DN 10"),
    rowId(21.3, 2.77, 15.76, "DN 15"),     rowId(26.7, 2.87, 20.96, "DN 20"),
    rowId(33.4, 3.38, 26.64, "DN 25"),     rowId(42.2, 3.56, 35.08, "DN 32"),
    rowId(48.3, 3.68, 40.94, "DN 40"),     rowId(60.3, 3.91, 52.48, "DN 50"),
    rowId(73.0, 5.16, 62.68, "DN 65"),     rowId(88.9, 5.49, 77.92, "DN 80"),
    rowId(114.3, 6.02, 102.26, "DN 100"),  rowId(141.3, 6.55, 128.20, "DN 125"),
    rowId(168.3, 7.11, 154.08, "DN 150"),  rowId(219.1, 8.18, 202.74, "DN 200"),
    rowId(273.0, 9.27, 254.46, "DN 250"),  rowId(323.8, 10.31, 303.18, "DN 300"),
};

constexpr std::array kAsmeSch80{
    rowId(13.7, 3.02, 7.66, "DN 8"),       rowId(17.1, 3.20, 10.70, "DN 10"),
    rowId(21.3, 3.73, 13.84, "DN 15"),     rowId(26.7, 3.91, 18.88, "DN 20"),
    rowId(33.4, 4.55, 24.30, "DN 25"),     rowId(42.2, 4.85, 32.50, "DN 32"),
    rowId(48.3, 5.08, 38.14, "DN 40"),     rowId(60.3, 5.54, 49.22, "DN 50"),
    rowId(73.0, 7.01, 58.98, "DN 65"),     rowId(88.9, 7.62, 73.66, "DN 80"),
    rowId(114.3, 8.56, 97.18, "DN 100"),   rowId(141.3, 9.53, 122.24, "DN 125"),
    rowId(168.3, 10.97, 146.36, "DN 150"), rowId(219.1, 12.70, 193.70, "DN 200"),
    rowId(273.0, 15.09, 242.82, "DN 250"), rowId(323.8, 17.48, 288.84, "DN 300"),
};

// ASME B36.19M: the outer diameters of B36.10M, the walls of schedules 10S
// and 40S (40S is schedule 40 up to DN 250; DN 300 40S is the 9.53 mm
// standard wall).
constexpr std::array kSsSch10s{
    pipe(13.7, 1.65, "DN 8"),    pipe(17.1, 1.65, "DN 10"),   pipe(21.3, 2.11, "DN 15"),
    pipe(26.7, 2.11, "DN 20"),   pipe(33.4, 2.77, "DN 25"),   pipe(42.2, 2.77, "DN 32"),
    pipe(48.3, 2.77, "DN 40"),   pipe(60.3, 2.77, "DN 50"),   pipe(73.0, 3.05, "DN 65"),
    pipe(88.9, 3.05, "DN 80"),   pipe(114.3, 3.05, "DN 100"), pipe(141.3, 3.40, "DN 125"),
    pipe(168.3, 3.40, "DN 150"), pipe(219.1, 3.76, "DN 200"), pipe(273.0, 4.19, "DN 250"),
    pipe(323.8, 4.57, "DN 300"),
};

constexpr std::array kSsSch40s{
    pipe(13.7, 2.24, "DN 8"),    pipe(17.1, 2.31, "DN 10"),   pipe(21.3, 2.77, "DN 15"),
    pipe(26.7, 2.87, "DN 20"),   pipe(33.4, 3.38, "DN 25"),   pipe(42.2, 3.56, "DN 32"),
    pipe(48.3, 3.68, "DN 40"),   pipe(60.3, 3.91, "DN 50"),   pipe(73.0, 5.16, "DN 65"),
    pipe(88.9, 5.49, "DN 80"),   pipe(114.3, 6.02, "DN 100"), pipe(141.3, 6.55, "DN 125"),
    pipe(168.3, 7.11, "DN 150"), pipe(219.1, 8.18, "DN 200"), pipe(273.0, 9.27, "DN 250"),
    pipe(323.8, 9.53, "DN 300"),
};

// The K65 range in inches, its walls as stated to 0.1 thousandth of an
// inch (9.525 x 0.650 mm is 3/8 in x 0.0256 in); the maker rates it as
// listed, so no tolerance is taken off.
constexpr TubeRow k65(double odIn, double wallIn, std::string_view label)
{
    return {odIn * kInch, wallIn * kInch, (odIn - 2 * wallIn) * kInch, label, Temper::None, 0};
}

constexpr std::array kK65{
    k65(0.375, 0.0256, "3/8"),   k65(0.500, 0.0334, "1/2"),   k65(0.625, 0.0413, "5/8"),
    k65(0.750, 0.0512, "3/4"),   k65(0.875, 0.0590, "7/8"),   k65(1.125, 0.0748, "1-1/8"),
    k65(1.375, 0.0905, "1-3/8"), k65(1.625, 0.1063, "1-5/8"), k65(2.125, 0.1397, "2-1/8"),
};

// The existing program states outer and inside diameters; the wall follows.
constexpr TubeRow classic(double od, double id, std::string_view label)
{
    return {od, (od - id) / 2, id, label, Temper::Hard, 0.15};
}

constexpr std::array kClassic{
    classic(3, 2, "3 × 0.5"),       classic(6, 4.4, "6 × 0.8"),     classic(8, 6.4, "8 × 0.8"),
    classic(10, 7.9, "10 × 1.05"),  classic(12, 11.1, "12 × 0.45"), classic(16, 14.3, "16 × 0.85"),
    classic(19, 17.5, "19 × 0.75"), classic(22, 20, "22 × 1.0"),    classic(28, 25.6, "28 × 1.2"),
    classic(35, 32, "35 × 1.5"),    classic(42, 39, "42 × 1.5"),    classic(54, 51, "54 × 1.5"),
    classic(64, 60, "64 × 2.0"),    classic(76, 72, "76 × 2.0"),    classic(89, 85, "89 × 2.0"),
    classic(108, 104, "108 × 2.0"), classic(133, 125, "133 × 4.0"), classic(159, 150, "159 × 4.5"),
    classic(219, 205, "219 × 7.0"),
};

const std::array kCatalogues{
    Catalogue{"en12735", "Copper tube for refrigeration, EN 12735-1",
              "EN 12735-1 outer diameters 6-108 mm with the heavier wall of Lawton Tube's stock list "
              "(lawtontubes.co.uk); 18 x 1.0 and 88.9 x 2.0 from EN 1057 Table 3",
              Material::Copper, hydraulics::kCopperRoughnessMm, kEn12735},
    Catalogue{"astm-b280", "ACR copper tube, ASTM B280",
              "ASTM B280 drawn walls, 1/4-4-1/8 in (engineeringtoolbox.com, python-hvac); 1/4 in at 0.030 in",
              Material::Copper, hydraulics::kCopperRoughnessMm, kAstmB280},
    Catalogue{"asme-sch40", "Steel pipe, ASME B36.10M schedule 40",
              "ASME B36.10M schedule 40, DN 8-DN 300", Material::Steel, hydraulics::kSteelRoughnessMm,
              kAsmeSch40, false, 1},
    Catalogue{"classic", "Standard copper tubes of the classic sizing",
              "the 19-row table of the existing sizing program (engine/linesizing.cpp)", Material::Copper,
              hydraulics::kCopperRoughnessMm, kClassic},
    Catalogue{"k65", "K65 copper-iron tube (CuFe2P) for CO2, 120 bar",
              "CuFe2P (CW107C, EN 12449) tube 3/8-2-1/8 in as the maker's K65 range lists it, rated up to 120 bar "
              "(Conex Banninger/IBP, K65 processing information and brochure)",
              Material::CopperIron, hydraulics::kCopperRoughnessMm, kK65},
    Catalogue{"asme-sch80", "Steel pipe, ASME B36.10M schedule 80",
              "ASME B36.10M schedule 80, DN 8-DN 300", Material::Steel, hydraulics::kSteelRoughnessMm,
              kAsmeSch80, false, 1},
    Catalogue{"ss-sch10s", "Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 10S",
              "ASME B36.19M schedule 10S, DN 8-DN 300", Material::Stainless, hydraulics::kSteelRoughnessMm,
              kSsSch10s, false, 1},
    Catalogue{"ss-sch40s", "Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 40S",
              "ASME B36.19M schedule 40S, DN 8-DN 300", Material::Stainless, hydraulics::kSteelRoughnessMm,
              kSsSch40s, false, 1},
};

} // namespace

std::span<const Catalogue> catalogues() noexcept { return kCatalogues; }

const Catalogue *findCatalogue(std::string_view key) noexcept
{
    for (const Catalogue &c : kCatalogues)
        if (c.key == key) return &c;
    return nullptr;
}

} // namespace lirvo::design
