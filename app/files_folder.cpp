/*
 * Normalises folder and home, trims one trailing slash from each, writes a leading home as "~",
 * then converts valid UTF-8 to Windows-1251 and leaves other bytes as they are.
 */
#include "app/files_folder.h"

#include "text/utf8.h"
#include "text/windows1251.h"

namespace velmora::app {

std::string folderAsShown(const std::filesystem::path& folder, const std::filesystem::path& home)
{
    std::string shown = folder.lexically_normal().string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    std::string homeText = home.lexically_normal().string();
    if (homeText.size() > 1 && homeText.back() == '/') homeText.pop_back();
    // A home of "/home/ann" shortens "/home/ann/x" to "~/x" but not "/home/anna"; a home of "/"
    // never matches.
    const bool inHome = !home.empty() && homeText != "/" && shown.starts_with(homeText) &&
                        (shown.size() == homeText.size() || shown[homeText.size()] == '/');
    if (inHome) shown = "~" + shown.substr(homeText.size());
    return text::isValidUtf8(shown) ? text::fromUtf8(shown) : shown;
}

} // namespace velmora::app
