#include "exceptions.h"

namespace lirvo {

std::string FailureReportText(const std::string &message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E)
        return message + '.';
    return message;
}

} // namespace lirvo
