#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

// The layering as a table (include_table.cpp): which folder's files include which folder's
// headers. An arrow only points down; a folder may always include its own headers. Tests may use
// the whole program, and only the front end's own tests use the front end. In floors:
//
//   bench -> qtview -> app -> engine -> settings, macros, sending, rx -> tx, help -> log, serial,
//         window -> forms -> text -> platform     (sim/ and fuzz/ stand apart; fuzz/ reads files)
//   run (velmora-run) -> script (Lua) -> session -> engine

//
// Returns one sentence per offending #include line (and per Qt header outside the front end),
// for every .h and .cpp under root; empty when the sources keep to the table.
std::vector<std::string> layeringViolations(const std::filesystem::path& root);

// The table against the build and the sources under root: one sentence per arrow of the table
// no file uses, per library CMake links that the table does not allow, and per folder the table
// lets a library use (directly or through the floors below) that CMake does not link to it.
// Empty when the table, the includes and target_link_libraries tell the same layering.
std::vector<std::string> tableDisagreements(const std::filesystem::path& root);

} // namespace velmora::test
