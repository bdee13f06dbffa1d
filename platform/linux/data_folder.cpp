#include "platform/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace fs = std::filesystem;

fs::path homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;

    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

namespace {

std::string reasonOf(int errnoValue)
{
    return std::generic_category().message(errnoValue);
}

} // namespace

fs::path menuDataFolder()
{
    return menuDataFolder(std::getenv("XDG_DATA_HOME"), homeFolder());
}

fs::path menuDataFolder(const char* xdgDataHome, const fs::path& home)
{
    // A relative $XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "velmora";
    if (home.empty() || !home.is_absolute()) return {};
    return home / ".local" / "share" / "velmora";
}

std::string enterFolder(const fs::path& folder)
{
    if (folder.empty()) return "домашняя папка неизвестна";

    // Each missing folder on the way is made one by one, so that none is left open to others.
    fs::path partial;
    for (const fs::path& part : folder.lexically_normal()) {
        if (part.empty()) continue;
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return reasonOf(errno);
    }
    if (::chdir(folder.c_str()) != 0) return reasonOf(errno);
    return {};
}

} // namespace velmora
