// "CmdConfig" as start-up reads it: the 100 list records checked one by one, and the default
// lists rebuilt when the file is damaged. The file is 10 MB, far more than a fuzzer should
// mutate, so an input describes one record and where it lies in an otherwise intact file:
//
//   byte 0        bits 0-6: the list the record is (1 + value % 100);
//                 bit 7: the file ends within that record, after the bytes given
//   bytes 1..     the record's bytes; a record given short is padded with zero bytes
//                 (unless the file ends there)
//
// Properties: every text reads within its field, and a load followed by a save and a second
// load gives the same lists; what the program saves always loads intact.

#include "fuzz/property.h"
#include "macros/cmd_config_file.h"
#include "macros/macro_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace velmora;
using namespace velmora::macros;
using fuzz::require;

// An intact file of named lists with a few macros in each, as a user's looks.
std::string intactFile()
{
    auto store = std::make_unique<MacroStore>();
    store->setDefaults();
    for (int n = 1; n <= kListCount; ++n) {
        store->SetMacroName(n, 1, "ping");
        store->SetMacroCommand(n, 1, "AT+PING");
        store->SetMacroHelp(n, 1, 1, "Asks the device whether it is there");
        store->SetMacroCommand(n, 48, "01 03 00 00 00 0A");
    }
    return std::string(store->bytes());
}

// The lists a file's bytes give are a function of its bytes, so checking one list's fields
// covers every list the same bytes could give; the other records are the intact file's.
void checkFieldsWithin(const MacroStore& store, int n)
{
    require(store.ListName(n).size() <= kListNameCapacity, "a list name overruns its field");
    for (int k = 1; k <= kMacroCount; ++k) {
        require(store.GetMacroName(n, k).size() <= kMacroNameCapacity &&
                    store.GetMacroCommand(n, k).size() <= kMacroCommandCapacity,
                "a macro's name or command overruns its field");
        for (int j = 1; j <= kHelpLineCount; ++j)
            require(store.MacroHelp(n, k, j).size() <= kMacroHelpCapacity,
                    "a help line overruns its field");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string file = intactFile();
    static const std::string intact = file;
    static auto loaded = std::make_unique<MacroStore>();
    static auto reloaded = std::make_unique<MacroStore>();
    if (size == 0) return 0;

    const int list = 1 + (data[0] & 0x7F) % kListCount;
    const bool endsWithin = (data[0] & 0x80) != 0;
    const std::size_t given = std::min(size - 1, record::kSize);
    const std::size_t at = record::kSize * static_cast<std::size_t>(list - 1);
    std::copy_n(data + 1, given, file.begin() + static_cast<std::ptrdiff_t>(at));
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(at + given), record::kSize - given,
                '\0');
    const std::string_view bytes(file.data(), endsWithin ? at + given : file.size());

    // Start-up: read the records; a damaged file gives way to the default lists.
    if (!readListRecords(*loaded, bytes)) loaded->setDefaults();
    checkFieldsWithin(*loaded, list);

    // Shutdown's save, and the next start-up's read of it.
    loaded->markValid();
    require(readListRecords(*reloaded, loaded->bytes()), "a saved file does not load intact");
    // Every text is read from the bytes alone: the same bytes are the same lists.
    require(reloaded->bytes() == loaded->bytes(), "the lists saved after a load load differently");

    std::copy_n(intact.begin() + static_cast<std::ptrdiff_t>(at), record::kSize,
                file.begin() + static_cast<std::ptrdiff_t>(at));
    return 0;
}
