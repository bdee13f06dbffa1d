#include "platform/linux/sysfs_port_enumerator.h"

#include "platform/linux/termios_serial.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The first line of a sysfs attribute without surrounding blanks; empty when the file is
// missing or unreadable.
std::string readAttribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// Name of the driver bound to a device directory ("serial8250", "ftdi_sio"), or empty.
std::string driverName(const fs::path& device)
{
    std::error_code ec;
    const fs::path driver = fs::read_symlink(device / "driver", ec);
    return ec ? std::string() : driver.filename().string();
}

bool isInside(const fs::path& path, const fs::path& root)
{
    const auto [rootEnd, pathAt] =
        std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// What sysfs tells of the USB device behind a port. The USB device is a few levels above the
// port's device (port, interface, device); the level below it is the interface.
struct UsbFacts
{
    std::string maker;
    std::string product;
    PortIdentity identity;
};

std::optional<UsbFacts> usbFacts(const fs::path& device, const fs::path& sysRoot)
{
    std::error_code deviceEc;
    std::error_code rootEc;
    fs::path dir = fs::canonical(device, deviceEc);
    const fs::path root = fs::canonical(sysRoot, rootEc);
    if (deviceEc || rootEc) return std::nullopt;

    std::error_code ec;
    fs::path below;
    for (int level = 0; level < 8 && isInside(dir, root) && dir != root; ++level) {
        if (fs::exists(dir / "idVendor", ec)) {
            UsbFacts facts;
            facts.maker = readAttribute(dir / "manufacturer");
            facts.product = readAttribute(dir / "product");
            PortIdentity& id = facts.identity;
            id.vendorId = readAttribute(dir / "idVendor");
            id.productId = readAttribute(dir / "idProduct");
            id.serial = readAttribute(dir / "serial");
            id.usbPath = dir.filename().string();
            // An interface is named "<usb path>:<configuration>.<interface>".
            const std::string interfaceDir = below.filename().string();
            if (const auto colon = interfaceDir.rfind(':'); colon != std::string::npos)
                id.interface = interfaceDir.substr(colon + 1);
            return facts;
        }
        below = dir;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

// "FTDI FT232R USB UART, serial A50285BI (0403:6001)"; a port without a USB device behind it
// gets its driver's name.
std::string describe(const std::optional<UsbFacts>& usb, const std::string& driver)
{
    if (!usb) return driver;
    const PortIdentity& id = usb->identity;
    std::string text = usb->maker;
    // Many products already start with their maker's name.
    if (!usb->product.empty() && usb->product.rfind(usb->maker, 0) == 0)
        text = usb->product;
    else if (!usb->product.empty())
        text += (text.empty() ? "" : " ") + usb->product;
    if (!id.serial.empty()) text += (text.empty() ? "serial " : ", serial ") + id.serial;
    if (!id.vendorId.empty() && !id.productId.empty())
        text += (text.empty() ? "(" : " (") + id.vendorId + ":" + id.productId + ")";
    return text;
}

// Where a path leads once its links are followed, as far as it exists.
fs::path resolved(const fs::path& path)
{
    std::error_code ec;
    fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : target;
}

// udev's stable names: the link in <devRoot>/serial/by-id that leads to each device node.
std::map<fs::path, std::string> byIdLinks(const fs::path& devRoot)
{
    std::map<fs::path, std::string> links;
    std::error_code ec;
    for (fs::directory_iterator it(devRoot / "serial" / "by-id", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code linkEc;
        if (fs::is_symlink(it->symlink_status(linkEc)))
            links[resolved(it->path())] = it->path().filename().string();
    }
    return links;
}

// Legacy 8250 slots exist whether or not a UART answers there; the serial core's "type"
// attribute says which do (0 is PORT_UNKNOWN: nothing behind the name).
bool hasUart(const fs::path& ttyDir, const std::string& driver)
{
    const std::string type = readAttribute(ttyDir / "type");
    if (type == "0") return false;
    return !(type.empty() && driver == "serial8250");
}

// Natural order: by name family ("ttyS", "ttyUSB"), then by number, so ttyS2 comes before
// ttyS10.
bool naturalLess(const std::string& a, const std::string& b)
{
    auto split = [](const std::string& name) {
        const auto end = name.find_last_not_of("0123456789") + 1;
        std::string_view digits(name.data() + end, name.size() - end);
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        return std::make_pair(std::string_view(name.data(), end), digits);
    };
    const auto [prefixA, numberA] = split(a);
    const auto [prefixB, numberB] = split(b);
    if (prefixA != prefixB) return prefixA < prefixB;
    if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
    if (numberA != numberB) return numberA < numberB;
    return a < b;
}

} // namespace

SysfsPortEnumerator::SysfsPortEnumerator(fs::path sysRoot, fs::path devRoot)
    : sysRoot_(std::move(sysRoot)), devRoot_(std::move(devRoot))
{
}

std::vector<PortInfo> SysfsPortEnumerator::listPorts()
{
    std::vector<PortInfo> ports;
    std::error_code ec;
    const fs::path classDir = sysRoot_ / "class" / "tty";
    const std::map<fs::path, std::string> byId = byIdLinks(devRoot_);
    for (fs::directory_iterator it(classDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path ttyDir = it->path();
        const fs::path device = ttyDir / "device";
        std::error_code linkEc;
        if (!fs::is_directory(device, linkEc)) continue; // virtual consoles, ptys, ...

        const std::string tty = ttyDir.filename().string();
        const std::string driver = driverName(device);
        if (!hasUart(ttyDir, driver)) continue;

        const std::optional<UsbFacts> usb = usbFacts(device, sysRoot_);
        PortInfo port{.name = tty,
                      .description = describe(usb, driver),
                      .path = (devRoot_ / tty).string(),
                      .identity = usb ? usb->identity : PortIdentity{}};
        if (const auto link = byId.find(resolved(port.path)); link != byId.end())
            port.identity.byId = link->second;
        ports.push_back(std::move(port));
    }

    std::sort(ports.begin(), ports.end(),
              [](const PortInfo& a, const PortInfo& b) { return naturalLess(a.name, b.name); });
    return ports;
}

PortIdentity SysfsPortEnumerator::identify(const std::string& path)
{
    if (path.empty()) return {};
    // A bare name ("ttyUSB0", "COM1") stands for the node the open would use.
    const fs::path node = resolved(devicePathForPortName(path));
    for (const PortInfo& port : listPorts())
        if (resolved(port.path) == node) return port.identity;
    return {};
}

std::optional<PortInfo> SysfsPortEnumerator::locate(const PortIdentity& identity)
{
    return findDevice(identity, listPorts());
}

} // namespace velmora
