#include "calculation.h"

#include "exceptions.h"
#include "fpcheck.h"
#include "numtext.h"

namespace lirvo {

namespace {

constexpr const char *kInputNames[kInputFieldCount] = {"O_T0", "O_TK", "O_MVS", "O_MNG"};
constexpr const char *kResultNames[kResultFieldCount] = {"O_VVS",  "O_VNG",  "O_VZ",   "O_DVSR", "O_DNGR",
                                                         "O_DZR",  "O_WVSR", "O_WNGR", "O_WZR"};
constexpr int kResultDecimals[kResultFieldCount] = {1, 2, 2, 1, 1, 1, 1, 1, 2};


} // namespace

const char *FieldName(TInputField field) noexcept
{
    return kInputNames[static_cast<int>(field)];
}

const char *FieldName(TResultField field) noexcept
{
    return kResultNames[static_cast<int>(field)];
}

int ResultDecimals(TResultField field) noexcept
{
    return kResultDecimals[static_cast<int>(field)];
}

bool TemperaturesAdmitted(const TSizingInput &input) noexcept
{
    return !(input.T0 < -50.0f || input.T0 > 20.0f || input.TK < 25.0f || input.TK > 55.0f);
}

bool FlowsAdmitted(const TSizingInput &input) noexcept
{
    return !(input.MVS < 8.0f || input.MNG < 18.0f);
}

TSizingResult SizeCircuit(const TSizingInput &input)
{
    return CheckedSection([&] {
        const TRefrigerant r = input.Refrigerant;
        const float densities[kPipeLineCount] = {
            SuctionDensity(r, input.T0),
            DischargeDensity(r, input.T0, input.TK),
            LiquidDensity(r, input.TK),
        };
        const float flows[kPipeLineCount] = {input.MVS, input.MNG, input.MNG};
        TSizingResult result;
        for (int line = 0; line < kPipeLineCount; ++line)
            result.Lines[line] = SizeLine(flows[line], densities[line], kDesignVelocity[line]);
        return result;
    });
}

float ResultValue(const TSizingResult &result, TResultField field) noexcept
{
    const int f = static_cast<int>(field);
    const TLineResult &line = result.Lines[f % kPipeLineCount];
    switch (f / kPipeLineCount) {
    case 0:
        return line.V;
    case 1:
        return line.Tube.Outer;
    default:
        return line.w;
    }
}

void RunCalculation(ISizingWindow &window, char decimalSeparator)
{
    float values[kInputFieldCount];
    for (int f = 0; f < kInputFieldCount; ++f) {
        switch (ReadSingle(window.InputText(static_cast<TInputField>(f)), decimalSeparator, values[f])) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::NotANumber:
            window.ShowMessage(kMsgNonNumeric);
            return;
        case ReadStatus::Overflow:
            throw EOverflow();
        }
    }
    TSizingInput input{R22, values[0], values[1], values[2], values[3]};

    const bool temperaturesOk = TemperaturesAdmitted(input);
    const bool flowsOk = FlowsAdmitted(input);
    if (!temperaturesOk || !flowsOk) {
        if (!temperaturesOk)
            window.ShowMessage(kMsgTemperatureRange);
        if (!flowsOk)
            window.ShowMessage(kMsgLowFlows);
        return;
    }

    const int position = window.RefrigerantIndex();
    if (position < 0 || position >= kRefrigerantCount)
        throw EInvalidOp();
    input.Refrigerant = static_cast<TRefrigerant>(position);

    const TSizingResult result = SizeCircuit(input);
    char text[kMaxNumberText];
    for (int f = 0; f < kResultFieldCount; ++f) {
        const auto field = static_cast<TResultField>(f);
        const std::size_t length = WriteFixed(ResultValue(result, field), kResultDecimals[f], decimalSeparator, text);
        window.SetResultText(field, std::string_view(text, length));
    }
    if (VelocityWarning(result.Lines[0], result.Lines[1]))
        window.ShowMessage(kMsgVelocityWarning);
}

} // namespace lirvo
