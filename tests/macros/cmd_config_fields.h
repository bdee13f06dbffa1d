#pragma once

#include "macros/macro_store.h"
#include "tests/support/temporary_folder.h"

#include <cstddef>
#include <random>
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

// A file as a user of the program on Windows may have it: every list valid, with texts, bytes
// beyond their lengths and reserved areas full of leftovers.
inline std::string lovedFile()
{
    using namespace macros;
    std::mt19937 random(7);
    std::string file(kMacroStoreSize, '\0');
    for (char& byte : file)
        byte = static_cast<char>(random());
    for (int n = 1; n <= kListCount; ++n) {
        const std::size_t at = listOffset(n);
        // Length bytes within their capacities.
        file[at] = static_cast<char>(static_cast<unsigned char>(file[at]) % 152);
        for (int k = 0; k < kMacroCount; ++k) {
            char& command = file[at + record::kMacroCommands + 252 * static_cast<std::size_t>(k)];
            command = static_cast<char>(static_cast<unsigned char>(command) % 252);
            char& name = file[at + record::kMacroNames + 52 * static_cast<std::size_t>(k)];
            name = static_cast<char>(static_cast<unsigned char>(name) % 52);
            for (int j = 0; j < kHelpLineCount; ++j) {
                char& help = file[at + record::kMacroHelp + 1824 * static_cast<std::size_t>(k) +
                                  152 * static_cast<std::size_t>(j)];
                help = static_cast<char>(static_cast<unsigned char>(help) % 152);
            }
        }
        file.replace(at + record::kMarker, 4, std::string_view("\x39\x30\0\0", 4));
    }
    file[0] = 10; // list 1, the one on the panel, has a name
    return file;
}

} // namespace velmora::test
