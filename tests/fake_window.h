#pragma once
// A window for the run that records every call in order.

#include "calculation.h"

#include <array>
#include <string>
#include <vector>

struct FakeWindow final : lirvo::ISizingWindow {
    std::array<std::string, lirvo::kInputFieldCount> inputs{"-40", "40", "826", "1180"};
    int refrigerant = 0;
    std::array<std::string, lirvo::kResultFieldCount> results{};
    std::vector<std::string> messages;
    std::vector<std::string> calls; // "read O_T0", "refrigerant", "write O_VVS", "message"

    std::string InputText(lirvo::TInputField field) override
    {
        calls.push_back(std::string("read ") + lirvo::FieldName(field));
        return inputs[static_cast<int>(field)];
    }
    int RefrigerantIndex() override
    {
        calls.push_back("refrigerant");
        return refrigerant;
    }
    void SetResultText(lirvo::TResultField field, std::string_view text) override
    {
        calls.push_back(std::string("write ") + lirvo::FieldName(field));
        results[static_cast<int>(field)] = std::string(text);
    }
    void ShowMessage(std::string_view text) override
    {
        calls.push_back("message");
        messages.emplace_back(text);
    }
};
