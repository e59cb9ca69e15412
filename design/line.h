#pragma once
// One line: every row of its catalogue evaluated, then the recommendation
// (design.h states the rule).

#include "design.h"

namespace lirvo::design {

// The inputs are already checked (circuitStates); never throws for them.
LineResult designLine(LineKind kind, const LineInput &input, const CircuitStates &states);

} // namespace lirvo::design
