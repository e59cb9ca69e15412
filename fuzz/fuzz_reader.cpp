// The number reader on any bytes, under '.' and ','.
//  - an accepted text has a finite value, or is the single overflow;
//  - spaces around an accepted text change nothing;
//  - the writer's text of the value reads back within half a unit of its
//    last significant written digit.

#include "fuzz_check.h"
#include "number_grammar.h"

#include "numtext.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using namespace lirvo;

namespace {

// Half a unit of the last significant digit a written text holds.
long double HalfUnit(const std::string &text, char sep)
{
    const std::size_t e = text.find('E');
    if (e != std::string::npos) {
        const int exponent = std::stoi(text.substr(e + 1));
        return 0.5L * powl(10.0L, exponent - 5); // six significant digits at most
    }
    const std::size_t s = text.find(sep);
    const std::size_t first = text.find_first_not_of("-0");
    const int integerDigits = first != std::string::npos && first < s ? static_cast<int>(s - first) : 0;
    const int decimals = static_cast<int>(text.size() - s - 1);
    const int lastPower = std::max(-decimals, integerDigits - 6);
    return 0.5L * powl(10.0L, lastPower);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);

    long double extended;
    const ReadStatus status = ReadExtended(text, sep, extended);
    float single = 0;
    const ReadStatus singleStatus = ReadSingle(text, sep, single);
    if (status != ReadStatus::Ok) {
        FUZZ_CHECK(singleStatus == ReadStatus::NotANumber);
        return 0;
    }
    FUZZ_CHECK(std::isfinite(extended));
    if (singleStatus == ReadStatus::Overflow) {
        FUZZ_CHECK(fabsl(extended) > 3.4028234663852886e38L);
        return 0;
    }
    FUZZ_CHECK(singleStatus == ReadStatus::Ok && std::isfinite(single));

    long double padded;
    FUZZ_CHECK(ReadExtended("   " + text + "  ", sep, padded) == ReadStatus::Ok);
    FUZZ_CHECK(std::memcmp(&padded, &extended, 10) == 0);

    for (int decimals : {1, 2}) {
        const std::string written = FloatToFixed(single, decimals, sep);
        FUZZ_CHECK(MatchesWrittenGrammar(written, decimals, sep));
        long double back;
        FUZZ_CHECK(ReadExtended(written, sep, back) == ReadStatus::Ok);
        const long double error = fabsl(back - static_cast<long double>(single));
        // The first rounding to 18 digits may add a hair to the second.
        FUZZ_CHECK(error <= HalfUnit(written, sep) * (1 + 1e-15L) + fabsl(single) * 1e-17L);
    }
    return 0;
}
