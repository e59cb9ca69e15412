// The number writer on any finite single, with 1 and 2 decimals: the text
// keeps the fixed or scientific grammar, fixed texts have exactly the stated
// decimals, and no text that reads as zero carries a minus.

#include "fuzz_check.h"
#include "number_grammar.h"

#include "numtext.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace lirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const char sep = size > 4 && (data[4] & 1) ? ',' : '.';
    for (int decimals : {1, 2}) {
        char buffer[kMaxNumberText];
        const std::size_t length = WriteFixed(value, decimals, sep, buffer);
        FUZZ_CHECK(length > 0 && length <= kMaxNumberText);
        FUZZ_CHECK(MatchesWrittenGrammar(std::string_view(buffer, length), decimals, sep));
    }
    return 0;
}
