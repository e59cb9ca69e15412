// The plant file's reader and the plant design on any bytes: a plant or at
// least one located problem, never both and never neither; every message
// one line within the text; a plant written back reads as the same text;
// and a plant read whole is designed, every row chosen within its
// catalogue and every path's loss finite, or refused with a DesignError
// whose key the reader located. Anything else thrown, a crash or a hang is
// a finding.

#include "fuzz_check.h"

#include "circuitfile.h"
#include "plant.h"
#include "plantfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace cf = lirvo::circuitfile;
namespace ds = lirvo::design;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const cf::PlantReadResult read = cf::ReadPlant(text);
    FUZZ_CHECK(read.plant.has_value() == read.problems.empty());
    FUZZ_CHECK(read.problems.size() <= cf::kMaxProblems + 1);

    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    for (const cf::Problem &p : read.problems) {
        const std::string message = cf::FormatProblem("fuzz", p);
        FUZZ_CHECK(!p.message.empty());
        FUZZ_CHECK(message.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(p.line >= 0 && p.line <= lines);
        FUZZ_CHECK((p.line == 0) == (p.column == 0));
        FUZZ_CHECK(p.column >= 0 && static_cast<std::size_t>(p.column) <= size + 1);
    }
    if (!read.plant)
        return 0;

    const std::string written = cf::WritePlant(*read.plant);
    const cf::PlantReadResult again = cf::ReadPlant(written);
    FUZZ_CHECK(again.plant.has_value());
    FUZZ_CHECK(cf::WritePlant(*again.plant) == written);

    ds::PlantDesign design;
    try {
        design = ds::designPlant(*read.plant);
    } catch (const ds::DesignError &e) {
        FUZZ_CHECK(std::string_view(e.what()).size() > 0);
        // Every key the design names is one the file gave or a parent of it.
        const std::string key = e.key();
        FUZZ_CHECK(key.empty() || read.locations.count(key) || key.rfind("limits.", 0) == 0 ||
                   key.find('[') != std::string::npos || key == "evaporating_c" || key == "condensing_c" ||
                   key == "superheat_k" || key == "subcooling_k" || key == "isentropic_efficiency" ||
                   key == "discharge_c" || key == "refrigerant");
        return 0;
    }
    FUZZ_CHECK(design.segments.size() == read.plant->segments.size());
    for (const ds::SegmentResult &s : design.segments) {
        FUZZ_CHECK(s.chosen < s.candidates.size());
        FUZZ_CHECK(std::isfinite(s.massFlowKgH) && s.massFlowKgH >= 0);
        FUZZ_CHECK(s.minimumMassFlowKgH <= s.massFlowKgH);
    }
    for (const ds::PathResult &p : design.paths) {
        FUZZ_CHECK(std::isfinite(p.dtK) && std::isfinite(p.dpKPa));
        FUZZ_CHECK(!p.segments.empty());
    }
    return 0;
}
