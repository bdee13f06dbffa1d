/*
 * Turns an OpenFailure into the user's text: a reason line for each explained failure kind, and
 * the full message with that reason on a second line.
 */
#include "serial/open_failure_message.h"

#include "serial/texts.h"
#include "text/fill.h"

namespace velmora::serial {

std::string openFailureReason(const OpenFailure& failure)
{
    using Reason = OpenFailure::Reason;
    switch (failure.reason) {
    case Reason::PermissionDenied:
        // The permission message names the device's group, or the usual serial group when no group
        // was found.
        return text::fill(kNoPermissionForPort,
                          {failure.deviceGroup.empty() ? kUsualSerialGroup : failure.deviceGroup});
    case Reason::Busy:
        return kPortBusy;
    case Reason::NotFound:
        return kNoSuchDevice;
    case Reason::NotASerialPort:
        return kNotASerialPort;
    case Reason::SettingsRefused:
        return kSettingsRefused;
    // Other leaves the switch and returns empty, so the message keeps only its first line.
    case Reason::Other:
        break;
    }
    return {};
}

std::string portWillNotOpenMessage(const OpenFailure& failure)
{
    const std::string why = openFailureReason(failure);
    return why.empty() ? kPortWillNotOpen : kPortWillNotOpen + "\n" + why;
}

} // namespace velmora::serial
