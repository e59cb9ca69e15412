#pragma once
// The calculation run: four input texts and a refrigerant in, nine result
// texts and up to two messages out.
//
//   window texts --TextToSingle--> TSizingInput --range tests--> messages, end
//        |                              |
//        |                  densities (refrigerant.h), SizeLine x 3 (linesizing.h)
//        |                              |            all in one checked section
//   window fields <--WriteFixed-- TSizingResult --> velocity warning
//
// The run sees the window only through ISizingWindow, so the desktop program,
// the command-line tool and the tests drive the same code. All arithmetic is
// done before the first field is written: a failure never leaves some fields
// new and others old.

#include "linesizing.h"
#include "refrigerant.h"

#include <string>
#include <string_view>

namespace lirvo {

enum class TInputField { O_T0 = 0, O_TK = 1, O_MVS = 2, O_MNG = 3 };
inline constexpr int kInputFieldCount = 4;

// In the order the run writes them.
enum class TResultField { O_VVS = 0, O_VNG, O_VZ, O_DVSR, O_DNGR, O_DZR, O_WVSR, O_WNGR, O_WZR };
inline constexpr int kResultFieldCount = 9;

// "O_T0", ..., "O_WZR".
const char *FieldName(TInputField field) noexcept;
const char *FieldName(TResultField field) noexcept;

// Decimals each result field is written with.
int ResultDecimals(TResultField field) noexcept;

// The run's messages, in the program's own words (UTF-8).
inline constexpr std::string_view kMsgNonNumeric = "Внимание! В одно из полей введены нечисловые данные!";
inline constexpr std::string_view kMsgTemperatureRange = "Программа имеет ограничения: To= -50...+20; Tк =25...55 оС";
inline constexpr std::string_view kMsgLowFlows = "Заданы слишком низкие значения расходов!";
inline constexpr std::string_view kMsgVelocityWarning = "Внимание! Действительные скорости превышают допустимые!";

// What the run needs of a window.
class ISizingWindow {
public:
    virtual ~ISizingWindow() = default;
    virtual std::string InputText(TInputField field) = 0;
    // 0 R22, 1 R404A, 2 R134a.
    virtual int RefrigerantIndex() = 0;
    virtual void SetResultText(TResultField field, std::string_view text) = 0;
    // Shows the message and returns when the user has closed it.
    virtual void ShowMessage(std::string_view text) = 0;
};

// Admitted ranges, bounds included: -50 <= T0 <= 20, 25 <= TK <= 55,
// MVS >= 8, MNG >= 18; tested on the stored singles.
struct TSizingInput {
    TRefrigerant Refrigerant;
    float T0;
    float TK;
    float MVS;
    float MNG;
};

struct TSizingResult {
    TLineResult Lines[kPipeLineCount]; // indexed by TPipeLine
};

bool TemperaturesAdmitted(const TSizingInput &input) noexcept;
bool FlowsAdmitted(const TSizingInput &input) noexcept;

// Densities and the three lines, as one checked section: EInvalidOp,
// EZeroDivide or EOverflow if the arithmetic fails. Assumes admitted inputs.
TSizingResult SizeCircuit(const TSizingInput &input);

// The value a result field shows, before it is written as text.
float ResultValue(const TSizingResult &result, TResultField field) noexcept;

// One run, as the button's click performs it:
//  1. reads O_T0, O_TK, O_MVS, O_MNG in order; the first text that is not a
//     number shows the non-numeric message and ends the run. A number beyond
//     the single range throws EOverflow (the caller reports it).
//  2. out of range: the temperature message, then the low-flows message, as
//     they apply; no field is touched.
//  3. otherwise reads the refrigerant, sizes the lines, writes the nine
//     fields in order and shows the velocity warning when it holds.
// Throws EInvalidOp for a refrigerant position outside 0..2.
void RunCalculation(ISizingWindow &window, char decimalSeparator);

} // namespace lirvo
