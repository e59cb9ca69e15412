#pragma once
// lirvo-design on a plant file (plantfile.h): the design of every segment
// and the loss of every path, as aligned tables or as one JSON object.
// designtool.h's Run hands a text whose "format" is "lirvo-plant" here.
//
// The JSON (SI, keys naming their units):
//   {"format": "lirvo-plant-design", "version": 1, "refrigerant", "plant": the plant file,
//    "evaporating_p", "condensing_p",
//    "loads": [{"id", "capacity_kw", "mass_flow_kg_h"}],
//    "segments": [{"id", "to", "kind", "loads", "mass_flow_kg_h", "minimum_mass_flow_kg_h",
//                  "minimum_loads", "oil_riser", "target_gradient_kpa_m", "recommended",
//                  "candidates": [{as for a circuit's line, and for two-phase rows "quality",
//                                  "void_fraction", "dp_friction_kpa", "dp_static_kpa",
//                                  "dp_acceleration_kpa", "dp_friction_friedel_kpa", "jg",
//                                  "jg_minimum"; for drains "drain"; for pumped liquid
//                                  "pump_head_kpa"}],
//                  "verdict": {"kind": "recommended" or "no-row-fits", "limits", "text"}}],
//    "paths": [{"id" (the load; "" for a discharge line), "kind", "path": [segment ids],
//               "dt_k", "dp_kpa", "pump_head_kpa", "subcooling_left_k", "budget",
//               "within_budget", "critical"}],
//    "lines": [{"kind", "critical_load", "spread"}],
//    "critical_load": the critical load of the plant's return line (dry suction, else wet return),
//    "findings": [{"kind", "line", "segment", "load", "limit", "value", "limit_value", "text"}]}

#include "designtool.h"
#include "plant.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace lirvo::designtool {

std::string PlantHumanReport(const design::PlantDesign &design, bool allSizes,
                             units::System units = units::System::SI);
std::string PlantJsonReport(const design::PlantDesign &design, bool allSizes);

// As Run, for a plant file's text; a DesignError naming a key is located by
// the reader's map.
int RunPlant(std::string_view text, std::string_view name, const Options &options, std::FILE *output,
             std::FILE *errors);

} // namespace lirvo::designtool
