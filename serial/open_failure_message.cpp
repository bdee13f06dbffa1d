#include "serial/open_failure_message.h"

#include "serial/texts.h"

namespace velmora::serial {

namespace {

std::string withGroup(std::string text, const std::string& group)
{
    constexpr std::string_view placeholder = "{group}";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + group.size()))
        text.replace(at, placeholder.size(), group);
    return text;
}

std::string reasonLine(const OpenFailure& failure)
{
    using Reason = OpenFailure::Reason;
    switch (failure.reason) {
    case Reason::PermissionDenied:
        return withGroup(kNoPermissionForPort,
                         failure.deviceGroup.empty() ? kUsualSerialGroup : failure.deviceGroup);
    case Reason::Busy:
        return kPortBusy;
    case Reason::NotFound:
        return kNoSuchDevice;
    case Reason::NotASerialPort:
        return kNotASerialPort;
    case Reason::SettingsRefused:
        return kSettingsRefused;
    case Reason::Other:
        break;
    }
    return {};
}

} // namespace

std::string portWillNotOpenMessage(const OpenFailure& failure)
{
    const std::string why = reasonLine(failure);
    return why.empty() ? kPortWillNotOpen : kPortWillNotOpen + "\n" + why;
}

} // namespace velmora::serial
