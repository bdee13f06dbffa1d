#include "tests/layering/include_table.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

using Folders = std::set<std::string>;

// The program's folders below app/.
const Folders kBelowApp = {"platform", "text",    "forms", "window", "log",      "serial", "tx",
                           "rx",       "sending", "help",  "macros", "settings", "plot"};

Folders with(Folders folders, std::initializer_list<std::string> more)
{
    folders.insert(more);
    return folders;
}

// The folders each folder's files include besides their own: the arrows that exist, no more (the
// tests' rows excepted: they may use the whole program). A folder missing here is an error; so is
// an arrow no file uses, and a library whose CMake links disagree with its row
// (tableDisagreements).
const std::map<std::string, Folders>& allowedIncludes()
{
    static const std::map<std::string, Folders> table = {
        {"platform", {}},
        {"text", {"platform"}},
        {"forms", {"platform", "text"}},
        {"window", {"forms", "text"}},
        {"log", {"platform", "text", "forms"}},
        {"serial", {"platform", "text", "forms"}},
        {"tx", {"platform", "text", "forms", "log", "serial"}},
        {"rx", {"platform", "text", "forms", "log", "serial"}},
        {"sending", {"platform", "text", "forms", "serial", "tx"}},
        {"help", {"text", "forms"}},
        {"macros", {"platform", "text", "forms", "log", "tx"}},
        {"settings", {"platform", "text", "forms"}},
        {"plot", {"text"}},
        {"sim", {}},
        {"engine", {"platform", "forms", "window", "log", "serial", "tx", "rx", "sending"}},
        // The sending modes reach the window through the engine, which wires them.
        {"session",
         {"platform", "text", "forms", "window", "log", "serial", "tx", "rx", "sending", "engine"}},
        {"script", {"text", "session"}},
        {"run", {"platform", "text", "session", "script"}},
        {"app",
         {"platform", "text", "forms", "window", "log", "serial", "tx", "rx", "help", "macros",
          "settings", "plot", "engine"}},
        {"qtview",
         {"platform", "text", "forms", "window", "log", "serial", "tx", "help", "macros", "plot",
          "app"}},
        {"bench", {"platform", "forms", "window", "macros", "plot", "app", "qtview"}},
        // Tests may use the whole program; only the front end's own tests use the front end.
        {"tests", with(kBelowApp, {"engine", "session", "script", "run", "app", "sim"})},
        {"tests/qtview",
         with(kBelowApp, {"engine", "session", "script", "run", "app", "qtview", "sim"})},
        {"fuzz", {"platform", "text", "tx", "rx", "sending", "macros", "settings", "plot"}},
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

// The .h and .cpp files of the folders CMake builds (build trees and documents are not).
std::vector<fs::path> sourceFiles(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory() || !fs::exists(entry.path() / "CMakeLists.txt")) continue;
        for (const auto& file : fs::recursive_directory_iterator(entry.path()))
            if (file.is_regular_file() && isSource(file.path())) files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

const std::regex& projectInclude()
{
    static const std::regex pattern(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")");
    return pattern;
}

// The folders a folder's files include besides their own, by the folder whose rules they follow.
std::map<std::string, Folders> includedFolders(const fs::path& root)
{
    std::map<std::string, Folders> included;
    for (const fs::path& file : sourceFiles(root)) {
        const fs::path relative = fs::relative(file, root);
        const std::string folder = ruleFolderOf(relative);
        included[folder];
        std::ifstream in(file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, projectInclude()) &&
                match[1] != relative.begin()->string())
                included[folder].insert(match[1]);
    }
    return included;
}

// The program's libraries a folder's library links, from its CMakeLists.txt: the names after
// velmora_ in its target_link_libraries, those that are folders of the table. Nothing when the
// folder builds no library named velmora_<folder>.
std::optional<Folders> linkedFolders(const fs::path& root, const std::string& folder)
{
    std::ifstream in(root / folder / "CMakeLists.txt");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::regex links("target_link_libraries\\(\\s*velmora_" + folder + "\\s([^)]*)\\)");
    std::smatch match;
    if (text.find("add_library(velmora_" + folder + " ") == std::string::npos ||
        !std::regex_search(text, match, links))
        return std::nullopt;
    Folders linked;
    static const std::regex library(R"(velmora_([a-z]+)(?![a-z_]))");
    const std::string list = match[1];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), library);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (allowedIncludes().contains(name)) linked.insert(name);
    }
    return linked;
}

// Everything reachable from the folders through the arrows.
Folders closure(Folders folders, const std::map<std::string, Folders>& arrows)
{
    std::vector<std::string> open(folders.begin(), folders.end());
    while (!open.empty()) {
        const std::string folder = open.back();
        open.pop_back();
        const auto row = arrows.find(folder);
        if (row == arrows.end()) continue;
        for (const std::string& next : row->second)
            if (folders.insert(next).second) open.push_back(next);
    }
    return folders;
}

} // namespace

std::vector<std::string> tableDisagreements(const fs::path& root)
{
    std::vector<std::string> disagreements;
    const auto& table = allowedIncludes();
    const std::map<std::string, Folders> included = includedFolders(root);

    // The program's libraries and what they link, where root has them.
    std::map<std::string, Folders> links;
    for (const auto& [folder, row] : table)
        if (folder.find('/') == std::string::npos && fs::exists(root / folder / "CMakeLists.txt"))
            if (auto linked = linkedFolders(root, folder)) links[folder] = *linked;

    for (const auto& [folder, row] : table) {
        const auto uses = included.find(folder);
        if (uses != included.end() && !folder.starts_with("tests"))
            for (const std::string& target : row)
                if (!uses->second.contains(target))
                    disagreements.push_back("the table lets " + folder + "/ include " + target +
                                            "/, which none of its files does");
        const auto linked = links.find(folder);
        if (linked == links.end()) continue;
        const std::string cmake = folder + "/CMakeLists.txt";
        for (const std::string& target : linked->second)
            if (!row.contains(target))
                disagreements.push_back(cmake + " links " + target +
                                        "/, which the table does not let " + folder + "/ include");
        const Folders reachable = closure(linked->second, links);
        for (const std::string& target : closure(row, table))
            if (!reachable.contains(target))
                disagreements.push_back("the table lets " + folder + "/ use " + target +
                                        "/, which " + cmake + " does not link");
    }
    return disagreements;
}

std::vector<std::string> layeringViolations(const fs::path& root)
{
    static const std::regex qtInclude(R"(^\s*#\s*include\s*<Q[A-Za-z]*>)");

    std::vector<std::string> violations;
    const auto& table = allowedIncludes();
    for (const fs::path& file : sourceFiles(root)) {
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
            if (std::regex_search(line, match, projectInclude())) {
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
