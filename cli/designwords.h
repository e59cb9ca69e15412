#pragma once
// The design's verdicts in English words, as lirvo-design prints them and
// its --json carries them ("verdict", "verdict_text", "text", "warnings"):
// made here from the library's data (design.h: FailedLimit, LineVerdict,
// DoubleRiser, Warning), in SI or IP units. In SI the words are the tool's
// since its first version, letter for letter; scripts read them.
//
// Numbers: a figure the design computed keeps a fixed number of decimals
// (units::decimals), a limit the designer gave is written as typed (at most
// two decimals, trailing zeros dropped: 1 -> "1.0", 0.75 -> "0.75", 20 ->
// "20"). Examples (test_design_cli), SI then IP:
//   a row over its budget:  "temperature loss 1.42 K above the 1.0 K budget"
//                           "temperature loss 2.56 °F above the 1.8 °F budget"
//   a row too fast:         "21.3 m/s above the 20 m/s ceiling"
//                           "4193 fpm above the 3937.01 fpm ceiling"
//   a riser warning:        "no minimum load given: oil return up the 6.0 m
//                            riser is checked at full load only"
//   a row below the design pressure:
//                           "rated 30.55 bar g, below the 33.39 bar g design
//                            pressure"
//                           "rated 443.1 psig, below the 484.3 psig design
//                            pressure"
//   a line's design pressure:
//                           "Design pressure 13.90 bar g: the saturation
//                            pressure at 55 °C, the high side's temperature
//                            for an ambient up to 32 °C (EN 378-2); the rows
//                            are rated at 55.0 °C"

#include "design.h"
#include "plant.h"
#include "units.h"

#include <string>

namespace lirvo::designtool::words {

// The row's verdict: its failed limits joined by "; ", or why it passes.
std::string rowVerdict(const design::Design &design, design::LineKind kind, const design::Candidate &row,
                       units::System units = units::System::SI);

// The line's verdict: the recommendation with its figures, or why there is
// none, with the double riser when one is proposed.
std::string lineVerdict(const design::Design &design, design::LineKind kind, units::System units = units::System::SI);

// The double riser's account; empty when the line has none.
std::string doubleRiser(const design::Design &design, design::LineKind kind, units::System units = units::System::SI);

std::string warning(const design::Design &design, const design::Warning &warning,
                    units::System units = units::System::SI);

// The line's design pressure and where it comes from, with the temperature
// the rows are rated at.
std::string designPressure(const design::Design &design, design::LineKind kind,
                           units::System units = units::System::SI);

// Plants (plant.h): "dry suction", "wet return", ... as a sentence says them.
std::string segmentKindWords(design::SegmentKind kind);

// A segment's row: its failed limits joined by "; ", or why it passes.
//   "0.42 kPa/m of friction above the 0.27 kPa/m its paths allow"
//   "the liquid alone at 0.68 m/s, above the 0.51 m/s that lets vapour vent back"
std::string segmentRowVerdict(const design::SegmentCandidate &row, units::System units = units::System::SI);

// A finding of the plant, naming its segment or load:
//   "the dry suction path from E3 loses 1.23 K, above its 1.0 K budget"
std::string finding(const design::PlantDesign &design, const design::Finding &finding,
                    units::System units = units::System::SI);

} // namespace lirvo::designtool::words
