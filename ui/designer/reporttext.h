#pragma once
// Words and numbers shared by the charts, the report and the CSV: the
// translated names of lines, verdicts and phases, and numbers written in a
// given locale the way lirvo-design rounds them.

#include "design.h"
#include "plant.h"
#include "units.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <string_view>
#include <vector>

namespace lirvo::designer::reporttext {

inline constexpr double kZeroCelsius = 273.15; // K
inline constexpr double kPascalPerBar = 1e5;

// A subcritical circuit's lines; linesOf() gives any design's.
inline constexpr design::LineKind kLines[] = {design::LineKind::Suction, design::LineKind::Discharge,
                                              design::LineKind::Liquid};

QString fromStd(std::string_view text);

// The lines a design has, in the order the refrigerant flows: suction,
// discharge, liquid; a transcritical circuit's suction, discharge,
// gas-cooler outlet, liquid (from the receiver) and flash gas.
std::vector<design::LineKind> linesOf(const design::Design &design);

// A catalogue's name in the reader's language: "Copper tube for
// refrigeration, EN 12735-1"; the library's own name for one it does not know.
QString catalogueTitle(const design::Catalogue &catalogue);
QString lineTitle(design::LineKind kind); // "Suction line"
QString lineShort(design::LineKind kind); // "Suction"
QString verdictTitle(design::Verdict verdict); // "Too slow for oil"
QString phaseTitle(fluids::Phase phase);

// Units as the reader's language writes them ("m/s", "м/с").
enum class Unit {
    Celsius,
    Kelvin,
    Bar,
    KiloPascal,
    Metre,
    Millimetre,
    MetrePerSecond,
    KiloWatt,
    Kilogram,
    KilogramPerHour,
    KilogramPerCubicMetre,
    MicroPascalSecond,
    Percent,
    BarGauge
};
QString unit(Unit unit);

// `decimals` decimals, no "-0.00", no group separators; "–" when not
// finite: fixed(-0.001, 2, C) -> "0.00", fixed(1234.5, 1, Russian) -> "1234,5".
QString fixed(double v, int decimals, const QLocale &locale);
// `significant` digits but at most `maxDecimals` decimals, as lirvo-design
// writes its tables: digits(488.013, 5, 2) -> "488.01", digits(0.92137, 3, 4)
// -> "0.921", digits(1e-13, 3, 2) -> "0.00" (a solver's noise is zero).
QString digits(double v, int significant, int maxDecimals, const QLocale &locale);
// An input as the engineer typed it, in the shortest form that reads back
// the same: given(20) -> "20", given(0.7) -> "0.7", given(100000) -> "100000".
QString given(double v, const QLocale &locale);

// ------------------------------------------------------------ the reader
//
// Who reads: the language is the installed translation's, the numbers the
// locale's, the units the chosen system's.
struct Reader {
    QLocale locale;
    units::System units = units::System::SI;
};

// A quantity's unit in the reader's system and language: "m/s", "м/с", "fpm".
QString unit(units::Quantity quantity, units::System system);
// A tube row's label as the locale writes its numbers: "35 × 1,5" in Russian.
QString tubeLabel(const design::TubeRow *row, const QLocale &locale);
// A figure the design computed, in the reader's unit, `siDecimals` decimals
// as SI shows it (units::decimals adapts them): number(1.4249, K, 2) ->
// "1.42", figure() -> "1.42 K" (a no-break space before the unit).
QString number(const Reader &reader, units::Quantity quantity, double si, int siDecimals);
QString figure(const Reader &reader, units::Quantity quantity, double si, int siDecimals);
// A limit or input the designer typed, as typed: at most two decimals, at
// least one, trailing zeros dropped (1 -> "1.0", 0.75 -> "0.75", 20 ->
// "20"), with its unit.
QString typed(const Reader &reader, units::Quantity quantity, double si);
// The first letter in upper case, for a verdict that starts a sentence.
QString capitalised(QString text);

// The verdicts in the reader's words (design.h says what each kind means):
// a row's failed limits joined by "; " or why it passes; the line's
// recommendation or why there is none, with the double riser when one is
// proposed; the double riser's account alone (empty without one); a warning.
QString rowVerdictText(const design::Design &design, design::LineKind kind, const design::Candidate &row,
                       const Reader &reader);
QString lineVerdictText(const design::Design &design, design::LineKind kind, const Reader &reader);
QString doubleRiserText(const design::Design &design, design::LineKind kind, const Reader &reader);
QString warningText(const design::Warning &warning, const Reader &reader);
// The line's design pressure, where it comes from and the temperature its
// rows are rated at: "Design pressure 13.90 bar g: the saturation pressure
// at 55 °C, the high side's temperature for an ambient up to 32 °C (EN
// 378-2); the rows are rated at 55.0 °C".
QString designPressureText(const design::Design &design, design::LineKind kind, const Reader &reader);

// A date as the locale writes it in full but without the weekday, which a
// report has no use for: "14 December 2026", "14 декабря 2026 г.".
QString longDate(const QDate &date, const QLocale &locale);

// The fittings of a line in words, "4 long-radius 90° elbows, 1 ball valve",
// or an empty string when it has none.
QString fittingsText(const design::Fittings &fittings);

// ------------------------------------------------------------ plants
//
// A plant's words (plant.h says what each kind means), as lirvo-design
// words them in English.

// "Dry suction", "Wet return", ...
QString segmentKindTitle(design::SegmentKind kind);
// A friction gradient: "0.1234 kPa/m", "0.0165 psi/ft".
QString gradientText(const Reader &reader, double kPaPerM);
// A segment's row: its failed limits joined by "; ", or "recommended" (the
// row taken) or "within every limit".
QString segmentRowVerdictText(const design::SegmentCandidate &row, const Reader &reader);
// A finding as a sentence, naming its segment or load.
QString findingText(const design::PlantDesign &design, const design::Finding &finding, const Reader &reader);
// A fault of the tree (checkPlant) as a sentence naming the segment.
QString faultText(const design::PlantFault &fault);

} // namespace lirvo::designer::reporttext
