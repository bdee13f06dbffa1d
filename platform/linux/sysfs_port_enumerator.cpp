#include "platform/linux/sysfs_port_enumerator.h"

#include <algorithm>
#include <fstream>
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

// What the system knows about the USB device behind a port: "FTDI FT232R USB UART, serial
// A50285BI (0403:6001)". The USB device is a few levels above the port's device (port,
// interface, device); a port with none gets its driver's name.
std::string describe(const fs::path& device, const fs::path& sysRoot, const std::string& driver)
{
    std::error_code deviceEc;
    std::error_code rootEc;
    fs::path dir = fs::canonical(device, deviceEc);
    const fs::path root = fs::canonical(sysRoot, rootEc);
    if (deviceEc || rootEc) return driver;

    std::error_code ec;

    for (int level = 0; level < 8 && isInside(dir, root) && dir != root; ++level) {
        if (fs::exists(dir / "idVendor", ec)) {
            const std::string maker = readAttribute(dir / "manufacturer");
            const std::string product = readAttribute(dir / "product");
            const std::string serial = readAttribute(dir / "serial");
            const std::string vendorId = readAttribute(dir / "idVendor");
            const std::string productId = readAttribute(dir / "idProduct");

            std::string text = maker;
            // Many products already start with their maker's name.
            if (!product.empty() && product.rfind(maker, 0) == 0)
                text = product;
            else if (!product.empty())
                text += (text.empty() ? "" : " ") + product;
            if (!serial.empty()) text += (text.empty() ? "serial " : ", serial ") + serial;
            if (!vendorId.empty() && !productId.empty())
                text += (text.empty() ? "(" : " (") + vendorId + ":" + productId + ")";
            return text;
        }
        dir = dir.parent_path();
    }
    return driver;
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
    struct Found
    {
        std::string tty;
        PortInfo info;
    };
    std::vector<Found> found;

    std::error_code ec;
    const fs::path classDir = sysRoot_ / "class" / "tty";
    for (fs::directory_iterator it(classDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path ttyDir = it->path();
        const fs::path device = ttyDir / "device";
        std::error_code linkEc;
        if (!fs::is_directory(device, linkEc)) continue; // virtual consoles, ptys, ...

        const std::string tty = ttyDir.filename().string();
        const std::string driver = driverName(device);
        if (!hasUart(ttyDir, driver)) continue;
        found.push_back({tty, {(devRoot_ / tty).string(), describe(device, sysRoot_, driver)}});
    }

    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return naturalLess(a.tty, b.tty); });
    std::vector<PortInfo> ports;
    ports.reserve(found.size());
    for (Found& f : found)
        ports.push_back(std::move(f.info));
    return ports;
}

} // namespace velmora
