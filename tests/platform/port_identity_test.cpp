// Which of the ports plugged in now is the device the user connected.
#include "platform/port_enumerator.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Builds the identity of a USB adapter with byId left empty, so any match must come from the
// serial number, the socket (usbPath) or the interface. The vendor is fixed at 0403, and a product
// other than the default 6001 marks an adapter of another kind.
PortIdentity usb(std::string serial, std::string socket, std::string interface = "1.0",
                 std::string product = "6001")
{
    return {.byId = {},
            .vendorId = "0403",
            .productId = std::move(product),
            .serial = std::move(serial),
            .interface = std::move(interface),
            .usbPath = std::move(socket)};
}

// Only udev's by-id link is set and every USB field stays empty, so a match on the link alone is
// tested.
PortIdentity udevLink(std::string name)
{
    PortIdentity identity;
    identity.byId = std::move(name);
    return identity;
}

// The path is "/dev/" plus the name: "ttyUSB1" gives "/dev/ttyUSB1", which is the form the
// expected results use.
PortInfo port(std::string name, PortIdentity identity)
{
    return {
        .name = name, .description = {}, .path = "/dev/" + name, .identity = std::move(identity)};
}

TEST(PortIdentityTest, FindsTheSameDeviceWhereverItIsNowOrNoneWhenItCannotTell)
{
    struct Case
    {
        const char* what;
        PortIdentity wanted;
        std::vector<PortInfo> present;
        std::string found; // the path; empty: none
    };
    // Worked example from "the only one of its kind": socket 1-2 matches neither port, but only
    // ttyUSB3 has product 6001 (ttyUSB0 has 6015), so ttyUSB3 is expected.
    const Case cases[] = {
        {"a serial number finds it in another socket under another name",
         usb("A50285BI", "1-1"),
         {port("ttyUSB0", usb("FT9Z", "1-1")), port("ttyUSB1", usb("A50285BI", "1-4"))},
         "/dev/ttyUSB1"},
        {"not plugged in: nothing, even though another adapter has its old name",
         usb("A50285BI", "1-1"),
         {port("ttyUSB0", usb("FT9Z", "1-1"))},
         ""},
        {"twins without a serial number: the one in the same socket",
         usb("", "1-2"),
         {port("ttyUSB0", usb("", "1-3")), port("ttyUSB1", usb("", "1-2"))},
         "/dev/ttyUSB1"},
        {"twins without a serial number, neither in its socket: none",
         usb("", "1-2"),
         {port("ttyUSB0", usb("", "1-3")), port("ttyUSB1", usb("", "1-4"))},
         ""},
        {"the only one of its kind, in another socket",
         usb("", "1-2"),
         {port("ttyUSB3", usb("", "1-4")), port("ttyUSB0", usb("", "1-4", "1.0", "6015"))},
         "/dev/ttyUSB3"},
        {"clones sharing a serial number: the one in the same socket",
         usb("A50285BI", "1-2"),
         {port("ttyUSB0", usb("A50285BI", "1-3")), port("ttyUSB1", usb("A50285BI", "1-2"))},
         "/dev/ttyUSB1"},
        {"the second port of a two-port adapter is not the first",
         usb("FT2232X", "1-2", "1.1"),
         {port("ttyUSB0", usb("FT2232X", "1-2", "1.0")),
          port("ttyUSB1", usb("FT2232X", "1-2", "1.1"))},
         "/dev/ttyUSB1"},
        {"only udev's link is known",
         udevLink("usb-Acme_Cable-if00-port0"),
         {port("ttyUSB0", udevLink("usb-Other-if00-port0")),
          port("ttyUSB2", udevLink("usb-Acme_Cable-if00-port0"))},
         "/dev/ttyUSB2"},
        {"a device without identity is never looked for",
         {},
         {port("ttyS0", {}), port("ttyS1", {})},
         ""},
    };
    for (const Case& c : cases) {
        // Labels any failure below with the case's description, because all cases share one loop.
        SCOPED_TRACE(c.what);
        const std::optional<PortInfo> found = findDevice(c.wanted, c.present);
        EXPECT_EQ(found ? found->openPath() : "", c.found);
    }
}

} // namespace
} // namespace velmora
