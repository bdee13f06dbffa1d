#pragma once

#include "macros/macro_store.h"
#include "tests/support/temporary_folder.h"

#include <cstddef>
#include <string>

namespace velmora::test {

// Where list n (1..100) starts in "CmdConfig".
inline std::size_t listOffset(int n)
{
    return macros::record::kSize * static_cast<std::size_t>(n - 1);
}

// Where the name and the command of macro k (1..48) of list n lie: a length byte, then the text.
inline std::size_t nameField(int n, int k)
{
    return listOffset(n) + macros::record::kMacroNames + 52 * static_cast<std::size_t>(k - 1);
}
inline std::size_t commandField(int n, int k)
{
    return listOffset(n) + macros::record::kMacroCommands + 252 * static_cast<std::size_t>(k - 1);
}

// A counted text field of "CmdConfig" as it is on disk.
inline std::string fileField(std::size_t offset)
{
    const std::string file = readWholeFile("CmdConfig");
    const auto length = static_cast<unsigned char>(file[offset]);
    return file.substr(offset + 1, length);
}

} // namespace velmora::test
