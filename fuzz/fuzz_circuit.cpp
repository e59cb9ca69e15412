// The circuit file's reader and the design on any bytes: the outcome is a
// circuit or at least one located problem, never both and never neither;
// every message is one line naming its place within the text; a circuit
// written back reads as the same text; and a circuit read whole is either
// designed, its reports written and the JSON one well formed, or refused by
// the library with a DesignError. Anything else thrown, a crash or a hang
// is a finding.

#include "fuzz_check.h"

#include "circuitfile.h"
#include "design.h"
#include "designtool.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace cf = lirvo::circuitfile;
namespace ds = lirvo::design;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const cf::ReadResult read = cf::ReadCircuit(text);
    FUZZ_CHECK(read.circuit.has_value() == read.problems.empty());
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
    if (!read.circuit)
        return 0;

    const std::string written = cf::WriteCircuit(*read.circuit);
    const cf::ReadResult again = cf::ReadCircuit(written);
    FUZZ_CHECK(again.circuit.has_value());
    FUZZ_CHECK(cf::WriteCircuit(*again.circuit) == written);

    ds::Design design;
    try {
        design = ds::design(*read.circuit);
    } catch (const ds::DesignError &e) {
        FUZZ_CHECK(std::string_view(e.what()).size() > 0);
        return 0;
    }
    const bool allSizes = size % 2 == 1;
    const std::string human = lirvo::designtool::HumanReport(design, allSizes);
    FUZZ_CHECK(!human.empty());
    const std::string json = lirvo::designtool::JsonReport(design, allSizes);
    FUZZ_CHECK(nlohmann::json::accept(json));
    return 0;
}
