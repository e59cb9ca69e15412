#pragma once
// The plant file: a design::Plant as JSON ("format": "lirvo-plant", version
// 1), read with every fault located by its JSON path, line and column, the
// faults of the tree included (a cycle, an orphan, a load on two segments,
// an unknown id, a leaf without a load, a duplicate id), and written back
// with every key. The keys are the circuit file's where they mean the same
// (refrigerant, evaporating_c, ..., and a segment's catalogue, length_m,
// rise_m, fittings, extra_length_m, components_kpa; a load's capacity_kw,
// mass_flow_kg_h, minimum_capacity_kw, minimum_capacity_percent; a limit's
// budget_k and max_velocity_m_s). docs/plant-format.md describes them for
// users.
//
//   {"format": "lirvo-plant", "version": 1, "refrigerant": "R404A",
//    "evaporating_c": -10, "condensing_c": 40,
//    "loads": [{"id": "E1", "capacity_kw": 12, "minimum_capacity_percent": 50}],
//    "segments": [{"id": "B1", "to": "plant", "kind": "dry-suction", "load": "E1",
//                  "length_m": 3, "rise_m": 3}]}
//
// Reading is all or nothing, as for a circuit file.

#include "circuitfile.h"
#include "plant.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lirvo::circuitfile {

inline constexpr std::string_view kPlantFormat = "lirvo-plant";
inline constexpr int kPlantVersion = 1;
// A plant of a few hundred segments is some hundred kilobytes.
inline constexpr std::size_t kMaxPlantBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kMaxLoads = 2000, kMaxSegments = 5000;
inline constexpr double kMaxBudgetKPa = 10000, kMaxCirculationRate = 100;

struct PlantReadResult {
    std::optional<design::Plant> plant;      // present exactly when problems is empty
    std::vector<Problem> problems;           // in the order of the text, the tree's after
    // Where each value was read, by its path: a DesignError's key (design::
    // designPlant names paths such as "segments[2].rise_m") is located by it.
    std::map<std::string, std::pair<int, int>> locations;
};

// Never throws for any input.
PlantReadResult ReadPlant(std::string_view text);

// True when the text's top-level "format" is the plant file's, so a reader
// can tell a plant from a circuit before reading either; false for anything
// else, a malformed text included.
bool IsPlantFile(std::string_view text);

// Every key, in the documented order, numbers in the shortest text that
// reads back as the same double; a non-finite number as null.
std::string WritePlant(const design::Plant &plant);

// A supermarket rack on R448A: eight cabinets and cold rooms on two suction
// mains, one of them rising 4 m to the rack, liquid to each, the discharge
// to a roof condenser and its drain.
design::Plant ExamplePlant();

// A pumped R717 plant: four air coolers fed 3:1 from a pump, wet returns
// rising to the separator, the discharge and the condenser drain.
design::Plant ExampleAmmoniaPlant();

// A transcritical R744 booster: three medium-temperature loads at -8 °C and
// two low-temperature ones at -30 °C whose booster discharges into the
// medium suction; gas cooler 90 bar / 35 °C, receiver 35 bar (the method
// sheet's design day), K65 tube throughout.
design::Plant ExampleBoosterPlant();

} // namespace lirvo::circuitfile
