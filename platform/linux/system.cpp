/*
 * Binds each platform factory to its Linux class: TermiosSerialSystem, SysfsPortEnumerator
 * (reading /sys and /dev by default), SystemClock and PollEventWait. Every call makes a new object
 * that the caller alone owns.
 */
#include "platform/system.h"

#include "platform/linux/poll_event_wait.h"
#include "platform/linux/sysfs_port_enumerator.h"
#include "platform/linux/system_clock.h"
#include "platform/linux/termios_serial.h"

namespace velmora {

std::unique_ptr<SerialSystem> makeSystemSerial()
{
    return std::make_unique<TermiosSerialSystem>();
}

std::unique_ptr<PortEnumerator> makeSystemPortEnumerator()
{
    return std::make_unique<SysfsPortEnumerator>();
}

std::unique_ptr<Clock> makeSystemClock()
{
    return std::make_unique<SystemClock>();
}

std::unique_ptr<EventWait> makeSystemEventWait()
{
    return std::make_unique<PollEventWait>();
}

} // namespace velmora
