// The tube catalogues as data; their sources are stated in design.h and in
// each catalogue's source string, which front ends show.

#include "design.h"
#include "hydraulics.h"

#include <array>

namespace lirvo::design {

namespace {

constexpr TubeRow row(double od, double wall, std::string_view label)
{
    return {od, wall, od - 2 * wall, label};
}

// The inside diameter as the source states it, where the source gives it
// rounded rather than as OD - 2 wall.
constexpr TubeRow rowId(double od, double wall, double id, std::string_view label)
{
    return {od, wall, id, label};
}

constexpr double kInch = 25.4;

constexpr TubeRow acr(double odIn, double wallIn, std::string_view label)
{
    return {odIn * kInch, wallIn * kInch, (odIn - 2 * wallIn) * kInch, label};
}

constexpr std::array kEn12735{
    row(6, 0.8, "6 × 0.8"),       row(8, 0.8, "8 × 0.8"),       row(10, 0.8, "10 × 0.8"),
    row(12, 0.8, "12 × 0.8"),     row(15, 1.0, "15 × 1.0"),     row(18, 1.0, "18 × 1.0"),
    row(22, 1.2, "22 × 1.2"),     row(28, 1.2, "28 × 1.2"),     row(35, 1.5, "35 × 1.5"),
    row(42, 1.5, "42 × 1.5"),     row(54, 2.0, "54 × 2.0"),     row(66.7, 2.0, "66.7 × 2.0"),
    row(76.1, 2.0, "76.1 × 2.0"), row(88.9, 2.0, "88.9 × 2.0"), row(108, 2.5, "108 × 2.5"),
};

constexpr std::array kAstmB280{
    acr(0.250, 0.030, "1/4"),   acr(0.375, 0.030, "3/8"),   acr(0.500, 0.035, "1/2"),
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

// The existing program states outer and inside diameters; the wall follows.
constexpr TubeRow classic(double od, double id, std::string_view label)
{
    return {od, (od - id) / 2, id, label};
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
              kAsmeSch40},
    Catalogue{"classic", "Standard copper tubes of the classic sizing",
              "the 19-row table of the existing sizing program (engine/linesizing.cpp)", Material::Copper,
              hydraulics::kCopperRoughnessMm, kClassic},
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
