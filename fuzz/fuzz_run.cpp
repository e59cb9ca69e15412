// The calculation run on a fake window with any four texts and refrigerant:
// it writes all nine fields or none, shows only the run's own messages, and
// leaves only through floating-point failures.

#include "fuzz_check.h"
#include "number_grammar.h"

#include "calculation.h"
#include "exceptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace lirvo;

namespace {

struct Window final : ISizingWindow {
    std::array<std::string, kInputFieldCount> inputs;
    int refrigerant = 0;
    int written = 0;
    int writtenAfterMessage = 0;
    std::vector<std::string_view> messages;

    std::string InputText(TInputField f) override { return inputs[static_cast<int>(f)]; }
    int RefrigerantIndex() override { return refrigerant; }
    void SetResultText(TResultField f, std::string_view text) override
    {
        FUZZ_CHECK(static_cast<int>(f) == written); // in the stated order
        FUZZ_CHECK(MatchesWrittenGrammar(text, ResultDecimals(f), separator));
        ++written;
        writtenAfterMessage += messages.empty() ? 0 : 1;
    }
    void ShowMessage(std::string_view text) override { messages.push_back(text); }
    char separator = '.';
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    Window w;
    w.refrigerant = data[0] % kRefrigerantCount;
    w.separator = (data[1] & 1) ? ',' : '.';
    // The texts are the rest of the input, split at NUL bytes.
    std::size_t field = 0;
    for (std::size_t i = 2; i < size && field < kInputFieldCount; ++i) {
        if (data[i] == 0)
            ++field;
        else
            w.inputs[field] += static_cast<char>(data[i]);
    }
    try {
        RunCalculation(w, w.separator);
    } catch (const EMathError &) {
        FUZZ_CHECK(w.written == 0 && w.messages.empty());
        return 0;
    }
    FUZZ_CHECK(w.written == 0 || w.written == kResultFieldCount);
    FUZZ_CHECK(w.writtenAfterMessage == 0);
    for (std::string_view m : w.messages)
        FUZZ_CHECK(m == kMsgNonNumeric || m == kMsgTemperatureRange || m == kMsgLowFlows || m == kMsgVelocityWarning);
    if (w.written == kResultFieldCount)
        FUZZ_CHECK(w.messages.empty() || (w.messages.size() == 1 && w.messages[0] == kMsgVelocityWarning));
    else
        FUZZ_CHECK(!w.messages.empty() && w.messages.size() <= 2);
    return 0;
}
