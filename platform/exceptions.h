#pragma once
// The program's failure family. Every failure that a handler can meet is one
// of these; the shell shows its message (with a full stop appended, see
// FailureReportText) and the program goes on.

#include <string>
#include <utility>

namespace lirvo {

class Exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    virtual ~Exception() = default;
    const std::string &Message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A text that is not a number under the reading rule.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// The silent failure: abandons a handler without a report.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// The text a failure report shows: the message, with a full stop appended
// when the last character's code is above that of the full stop (0x2E).
// "Floating point overflow" -> "Floating point overflow."; "Done!" and ""
// stay as they are. Bytes are compared unsigned, so a message ending in a
// non-ASCII letter gets its full stop too.
std::string FailureReportText(const std::string &message);

} // namespace lirvo
