#include "tests/layering/include_table.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

using Folders = std::set<std::string>;

const Folders kBottom = {"platform"};
const Folders kBase = {"platform", "text"};
const Folders kControls = {"platform", "text", "forms"};
const Folders kShared = {"platform", "text", "forms", "log", "serial"};
const Folders kProgram = {"platform", "text",    "forms", "window", "log",      "serial", "tx",
                          "rx",       "sending", "help",  "macros", "settings", "app"};

Folders with(Folders folders, std::initializer_list<std::string> more)
{
    folders.insert(more);
    return folders;
}

// The folders each folder may include besides itself. A folder missing here is an error.
const std::map<std::string, Folders>& allowedIncludes()
{
    static const std::map<std::string, Folders> table = {
        {"platform", {}},
        {"text", kBottom},
        {"forms", kBase},
        {"window", kControls},
        {"log", kControls},
        {"serial", kControls},
        {"tx", kShared},
        {"rx", kShared},
        {"sending", with(kShared, {"tx"})},
        {"help", kShared},
        {"macros", with(kShared, {"tx", "help"})},
        {"settings", with(kShared, {"tx", "rx", "sending", "macros"})},
        {"sim", kBase},
        {"app", kProgram},
        {"qtview", kProgram},
        {"bench", with(kProgram, {"qtview", "sim"})},
        {"tests", with(kProgram, {"tests", "sim"})},
        {"tests/qtview", with(kProgram, {"tests", "qtview", "sim"})},
        {"fuzz", with(kProgram, {"tests"})},
    };
    return table;
}

// Where the Qt headers may appear.
bool mayUseQt(const std::string& folder)
{
    return folder == "qtview" || folder == "bench" || folder == "tests/qtview";
}

// The folder whose rules a file follows: its top folder, or tests/qtview for the front end's
// tests.
std::string ruleFolderOf(const fs::path& relative)
{
    auto part = relative.begin();
    std::string folder = part->string();
    if (folder == "tests" && ++part != relative.end() && part->string() == "qtview")
        folder = "tests/qtview";
    return folder;
}

bool isSource(const fs::path& path)
{
    return path.extension() == ".h" || path.extension() == ".cpp";
}

} // namespace

std::vector<std::string> layeringViolations(const fs::path& root)
{
    static const std::regex projectInclude(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")");
    static const std::regex qtInclude(R"(^\s*#\s*include\s*<Q[A-Za-z]*>)");

    std::vector<std::string> violations;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root)) {
        // A folder of the program is one that CMake builds; build trees and documents are not.
        if (!entry.is_directory() || !fs::exists(entry.path() / "CMakeLists.txt")) continue;
        for (const auto& file : fs::recursive_directory_iterator(entry.path()))
            if (file.is_regular_file() && isSource(file.path())) files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());

    const auto& table = allowedIncludes();
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        const std::string folder = ruleFolderOf(relative);
        const auto rules = table.find(folder);
        if (rules == table.end()) {
            violations.push_back(relative.string() + ": folder '" + folder +
                                 "' has no row in the layering table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = relative.string() + ":" + std::to_string(number) + ": ";
            std::smatch match;
            if (std::regex_search(line, match, projectInclude)) {
                const std::string target = match[1];
                const bool own = target == relative.begin()->string();
                if (!own && !rules->second.contains(target))
                    violations.push_back(where + folder + "/ may not include " + target + "/");
            } else if (std::regex_search(line, qtInclude) && !mayUseQt(folder)) {
                violations.push_back(where + "a Qt header outside the front end");
            }
        }
    }
    return violations;
}

} // namespace velmora::test
