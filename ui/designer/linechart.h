#pragma once
// The chart of one line: temperature loss (or, above the critical pressure,
// pressure drop) and velocity against the tube
// rows of its catalogue, with the budget and the velocity ceiling drawn and
// the recommended row marked. The design window shows one per line; the
// report draws the same charts into its pages.

#include "design.h"
#include "units.h"

#include <QtCharts/QChart>

namespace lirvo::designer {

// A new chart of `line`, whose limits come from `input` (its budget and
// ceiling). The caller owns it. Texts go through tr(), so the chart speaks
// the language the program was started in; its axes are in `units`.
// A `supercritical` line (CircuitStates::supercritical) has no saturation
// temperature: its left axis is the pressure drop against the kPa budget
// (LineInput::budgetKPa), axis and series "dp" in place of "dt".
QChart *buildLineChart(const design::LineResult &line, const design::LineInput &input,
                       units::System units = units::System::SI, bool supercritical = false);

} // namespace lirvo::designer
