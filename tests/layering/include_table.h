#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

// The layering as a table: which folder's files may include which folder's headers. An arrow
// only points down; a folder may always include its own headers. Tests may use the whole
// program, and only the front end's own tests may use the front end.
//
//   bench, qtview -> app -> sending, tx, rx -> serial, log, window -> forms -> text -> platform
//
// Returns one sentence per offending #include line (and per Qt header outside the front end),
// for every .h and .cpp under root; empty when the sources keep to the table.
std::vector<std::string> layeringViolations(const std::filesystem::path& root);

} // namespace velmora::test
