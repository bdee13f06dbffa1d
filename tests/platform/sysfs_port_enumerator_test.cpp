/*
 * Tests SysfsPortEnumerator against sysfs trees that FakeSysfs builds in a temporary folder:
 * hardware folders under devices/, driver links into bus/, and class/tty links that lead back to
 * each tty's folder. PluggedAdapters adds a dev folder with node files and udev by-id links, so
 * that identify and locate can be checked as well as listPorts. The tests cover which ttys are
 * listed and in what order, their descriptions, identities read from a node or a by-id link,
 * finding an adapter again after it is plugged in under another name, empty trees, and the host's
 * real tree.
 */
#include "platform/linux/sysfs_port_enumerator.h"

#include "tests/support/temporary_folder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

using TempDir = test::TemporaryFolder;

// A sysfs tree laid out as the kernel does it: devices under devices/, drivers under bus/,
// and class/tty holding a link per tty, whose "device" link leads back to the hardware.
class FakeSysfs
{
public:
    explicit FakeSysfs(fs::path root) : root_(std::move(root)) {}

    const fs::path& root() const { return root_; }

    // Creates devices/<path> with its parents and returns it, so callers can nest interfaces and
    // ttys inside it.
    fs::path device(const std::string& path)
    {
        const fs::path dir = root_ / "devices" / path;
        fs::create_directories(dir);
        return dir;
    }

    // Writes the text exactly as given, so kernel-style trailing newlines and padding reach the
    // enumerator; "  Arduino Uno \n" is expected back trimmed.
    static void attribute(const fs::path& dir, const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name) << text;
    }

    // Links device/driver to bus/<bus>/drivers/<driver>. The expected descriptions show that ports
    // without USB attributes are described by the driver folder's name, for example "uart-pl011".
    void bindDriver(const fs::path& device, const std::string& bus, const std::string& driver)
    {
        const fs::path dir = root_ / "bus" / bus / "drivers" / driver;
        fs::create_directories(dir);
        fs::create_symlink(dir, device / "driver");
    }

    // Returns the tty's own folder, so a caller can put a "type" attribute on it.
    fs::path addTty(const std::string& name, const fs::path& device)
    {
        const fs::path dir = device / "tty" / name;
        fs::create_directories(dir);
        fs::create_symlink(device, dir / "device");
        linkClass(name, dir);
        return dir;
    }

    // Virtual ttys get a dev attribute but no device link or driver. The test expects none of them
    // to be listed.
    void addVirtualTty(const std::string& name)
    {
        const fs::path dir = device("virtual/tty/" + name);
        attribute(dir, "dev", "5:2\n");
        linkClass(name, dir);
    }

    // An empty argument skips the file entirely, so a missing serial number appears as an absent
    // attribute, not an empty one.
    void addUsbDevice(const fs::path& dir, const std::string& vendorId,
                      const std::string& productId, const std::string& manufacturer,
                      const std::string& product, const std::string& serial)
    {
        attribute(dir, "idVendor", vendorId);
        attribute(dir, "idProduct", productId);
        if (!manufacturer.empty()) attribute(dir, "manufacturer", manufacturer);
        if (!product.empty()) attribute(dir, "product", product);
        if (!serial.empty()) attribute(dir, "serial", serial);
    }

private:
    // create_symlink throws if the name exists, so each tty name can be added only once per tree.
    void linkClass(const std::string& name, const fs::path& dir)
    {
        fs::create_directories(root_ / "class" / "tty");
        fs::create_symlink(dir, root_ / "class" / "tty" / name);
    }

    fs::path root_;
};

using Listed = std::vector<std::pair<std::string, std::string>>;

// Reduces each port to a (name, description) pair, so one EXPECT_EQ checks both the contents and
// the order.
Listed listed(PortEnumerator& enumerator)
{
    Listed out;
    for (const PortInfo& port : enumerator.listPorts())
        out.emplace_back(port.name, port.description);
    return out;
}

TEST(SysfsPortEnumeratorTest, ListsRealSerialPortsInNaturalOrderWithDescriptions)
{
    TempDir dir;
    FakeSysfs sys(dir.path() / "sys");
    // Above the tree: a walk up from a port must never reach it.
    FakeSysfs::attribute(dir.path(), "idVendor", "ffff\n");

    const fs::path hub = sys.device("pci0000:00/0000:00:14.0/usb1");
    const fs::path ftdi = hub / "1-1";
    // The tty folder sits one level below the interface 1-1:1.0, while idVendor sits on 1-1. The
    // expected description shows these attributes are still found.
    fs::create_directories(ftdi / "1-1:1.0" / "ttyUSB0");
    sys.addUsbDevice(ftdi, "0403\n", "6001\n", "FTDI\n", "FT232R USB UART\n", "A50285BI\n");
    sys.bindDriver(ftdi / "1-1:1.0" / "ttyUSB0", "usb-serial", "ftdi_sio");
    sys.addTty("ttyUSB0", ftdi / "1-1:1.0" / "ttyUSB0");

    const fs::path cable = hub / "1-3";
    fs::create_directories(cable / "1-3:1.0" / "ttyUSB1");
    // No serial number is given here, so the expected description has no ", serial" part.
    sys.addUsbDevice(cable, "1234\n", "5678\n", "Acme\n", "Acme Serial Cable\n", "");
    sys.bindDriver(cable / "1-3:1.0" / "ttyUSB1", "usb-serial", "pl2303");
    sys.addTty("ttyUSB1", cable / "1-3:1.0" / "ttyUSB1");

    const fs::path arduino = hub / "1-2";
    fs::create_directories(arduino / "1-2:1.0");
    sys.addUsbDevice(arduino, "2341\n", "0043\n", "Arduino (www.arduino.cc)\n", "  Arduino Uno \n",
                     "");
    sys.bindDriver(arduino / "1-2:1.0", "usb", "cdc_acm");
    // For the ACM port the driver and the tty sit on the interface folder itself, with no
    // tty-named folder in between.
    sys.addTty("ttyACM0", arduino / "1-2:1.0");

    const fs::path pnp = sys.device("pnp0/00:04");
    sys.bindDriver(pnp, "pnp", "serial");
    FakeSysfs::attribute(sys.addTty("ttyS0", pnp), "type", "4\n");

    const fs::path legacy = sys.device("platform/serial8250");
    sys.bindDriver(legacy, "platform", "serial8250");
    FakeSysfs::attribute(sys.addTty("ttyS1", legacy), "type", "0\n");
    FakeSysfs::attribute(sys.addTty("ttyS2", legacy), "type", "4\n");
    sys.addTty("ttyS3", legacy); // no type attribute: no UART known to be there
    FakeSysfs::attribute(sys.addTty("ttyS10", legacy), "type", "4\n");

    const fs::path pl011 = sys.device("platform/fe201000.serial");
    sys.bindDriver(pl011, "amba", "uart-pl011");
    // Unlike ttyS3, ttyAMA0 has no type attribute and is still expected, described by its driver's
    // name.
    sys.addTty("ttyAMA0", pl011);

    for (const char* name : {"tty0", "tty1", "ptmx", "console"})
        sys.addVirtualTty(name);

    SysfsPortEnumerator enumerator(sys.root(), "/dev");
    // The order compares digit runs as numbers, so ttyS10 follows ttyS2, and ttyACM and ttyAMA
    // come before ttyS.
    const Listed expected = {
        {"ttyACM0", "Arduino (www.arduino.cc) Arduino Uno (2341:0043)"},
        {"ttyAMA0", "uart-pl011"},
        {"ttyS0", "serial"},
        {"ttyS2", "serial8250"},
        {"ttyS10", "serial8250"},
        {"ttyUSB0", "FTDI FT232R USB UART, serial A50285BI (0403:6001)"},
        {"ttyUSB1", "Acme Serial Cable (1234:5678)"},
    };
    EXPECT_EQ(listed(enumerator), expected);
    for (const PortInfo& port : enumerator.listPorts())
        EXPECT_EQ(port.path, "/dev/" + port.name);

    // A different dev root changes only the path prefix: dev/ttyACM0 under the temporary folder.
    SysfsPortEnumerator elsewhere(sys.root(), dir.path() / "dev");
    const std::vector<PortInfo> ports = elsewhere.listPorts();
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(ports.front().name, "ttyACM0");
    EXPECT_EQ(ports.front().path, (dir.path() / "dev" / "ttyACM0").string());
}

// Two adapters on a hub, and udev's stable links to them.
struct PluggedAdapters
{
    // Sets up ttyUSB0 with a serial number in socket 1-1 and ttyUSB1 without one in 1-2. ttyS0 and
    // pts are plain node files with no sysfs tty and no by-id link.
    PluggedAdapters()
    {
        fs::create_directories(dev / "serial" / "by-id");
        const fs::path hub = sys.device("pci0000:00/0000:00:14.0/usb1");
        plug(hub, "1-1", "ttyUSB0", "A50285BI");
        plug(hub, "1-2", "ttyUSB1", "");
        for (const char* name : {"ttyS0", "pts"})
            std::ofstream(dev / name) << "";
    }

    // An FTDI adapter with this serial number (or none) in the socket, as the tty.
    void plug(const fs::path& hub, const std::string& socket, const std::string& tty,
              const std::string& serial)
    {
        const fs::path adapter = hub / socket;
        const fs::path port = adapter / (socket + ":1.0") / tty;
        fs::create_directories(port);
        sys.addUsbDevice(adapter, "0403\n", "6001\n", "FTDI\n", "FT232R USB UART\n", serial);
        sys.bindDriver(port, "usb-serial", "ftdi_sio");
        sys.addTty(tty, port);
        std::ofstream(dev / tty) << "";
        // Gives "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", or the same name without "_serial"
        // when the serial number is empty.
        const std::string link = "usb-FTDI_FT232R_USB_UART" +
                                 (serial.empty() ? std::string() : "_" + serial) + "-if00-port0";
        // The relative target "../../ttyUSB0", seen from dev/serial/by-id, resolves to
        // dev/ttyUSB0.
        fs::create_symlink("../../" + tty, dev / "serial" / "by-id" / link);
    }

    // The declaration order matters: dir must be built before sys and dev, whose initialisers call
    // dir.path().
    TempDir dir;
    FakeSysfs sys{dir.path() / "sys"};
    fs::path dev = dir.path() / "dev";
};

TEST(SysfsPortEnumeratorTest, AnAdapterIsIdentifiedByItsIdsSerialNumberSocketAndUdevLink)
{
    PluggedAdapters plugged;
    SysfsPortEnumerator enumerator(plugged.sys.root(), plugged.dev);

    // The values carry no trailing newline although "0403\n" was written. interface is the part
    // after the colon in "1-1:1.0", and usbPath is the socket folder's name.
    const PortIdentity expected{.byId = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                                .vendorId = "0403",
                                .productId = "6001",
                                .serial = "A50285BI",
                                .interface = "1.0",
                                .usbPath = "1-1"};
    const std::string node = (plugged.dev / "ttyUSB0").string();
    EXPECT_EQ(enumerator.identify(node), expected);
    EXPECT_EQ(enumerator.identify((plugged.dev / "serial" / "by-id" / expected.byId).string()),
              expected);
    EXPECT_EQ(enumerator.listPorts().at(0).identity, expected);
    // Without a serial number, the socket is still reported.
    EXPECT_EQ(enumerator.identify((plugged.dev / "ttyUSB1").string()).usbPath, "1-2");

    // Nothing tells a pseudo-terminal or an unknown node apart.
    for (const fs::path& other : {plugged.dev / "pts", plugged.dev / "ttyS0", plugged.dev / "gone"})
        EXPECT_FALSE(enumerator.identify(other.string()).known()) << other;

    const std::optional<PortInfo> found = enumerator.locate(expected);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, node);
}

TEST(SysfsPortEnumeratorTest, AnAdapterThatCameBackUnderAnotherNameIsFoundThere)
{
    PluggedAdapters plugged;
    SysfsPortEnumerator enumerator(plugged.sys.root(), plugged.dev);
    // The identity is taken while the adapter is present; locate is later given only this value.
    const PortIdentity connected = enumerator.identify((plugged.dev / "ttyUSB0").string());

    // Unplugged: its tty, its node and udev's link go, and nothing is found while it is away.
    fs::remove(plugged.sys.root() / "class" / "tty" / "ttyUSB0");
    fs::remove(plugged.dev / "ttyUSB0");
    fs::remove(plugged.dev / "serial" / "by-id" / connected.byId);
    EXPECT_FALSE(enumerator.locate(connected).has_value());

    // Plugged into another socket, it comes back as ttyUSB2.
    plugged.plug(plugged.sys.device("pci0000:00/0000:00:14.0/usb1"), "1-3", "ttyUSB2", "A50285BI");
    // The serial number is the same, but the socket is 1-3 and the name is ttyUSB2. locate is
    // expected to follow the serial number there.
    const std::optional<PortInfo> found = enumerator.locate(connected);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "ttyUSB2");
    EXPECT_EQ(found->path, (plugged.dev / "ttyUSB2").string());
}

TEST(SysfsPortEnumeratorTest, AMissingTreeListsNothing)
{
    TempDir dir;
    // Both a root that does not exist and a tree with devices/ but no class/tty must list nothing,
    // not throw.
    fs::create_directories(dir.path() / "sys" / "devices");
    for (const fs::path& root : {dir.path() / "absent", dir.path() / "sys"}) {
        SysfsPortEnumerator enumerator(root, "/dev");
        EXPECT_TRUE(enumerator.listPorts().empty()) << root;
    }
}

TEST(SysfsPortEnumeratorTest, TheRealTreeListsDeviceNodesByTheirShortNames)
{
    // The default constructor reads the host's tree, so only the shape of each entry is checked: a
    // name without '/' under /dev.
    SysfsPortEnumerator enumerator;
    for (const PortInfo& port : enumerator.listPorts()) {
        EXPECT_EQ(port.path, "/dev/" + port.name);
        EXPECT_EQ(port.name.find('/'), std::string::npos) << port.name;
    }
}

} // namespace
} // namespace velmora
