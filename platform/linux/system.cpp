#include "platform/system.h"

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

} // namespace velmora
