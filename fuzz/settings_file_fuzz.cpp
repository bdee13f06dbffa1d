// "CfgTerminal" as the program loads it at start-up: the record decoded and applied to the
// window's controls, and its trailer. Properties: the record's texts never exceed their fields,
// encoding and decoding a record gives it back, and a load followed by a save and a second load
// gives the same settings.

#include "app/main_window.h"
#include "fuzz/property.h"
#include "platform/runtime_error.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "tests/support/program.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace velmora;
using fuzz::require;

void putSettingsFile(std::string_view bytes)
{
    // A new file each time: cutting an old one short makes the file system flush it to disk,
    // which would take most of the time.
    std::filesystem::remove(settings::kSettingsFileName);
    std::ofstream(settings::kSettingsFileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The settings the window holds after loading these bytes, as a save would write them.
settings::SettingsRecord loadAndCollect(settings::SettingsFile& file, std::string_view bytes)
{
    putSettingsFile(bytes);
    file.Load();
    file.ShowFontSize();
    file.collect();
    return file.Settings;
}

void checkPureRecord(std::string_view bytes)
{
    const settings::SettingsRecord record = settings::decodeSettings(bytes);
    require(record.logFilter.size() <= settings::kSettingsTextCapacity &&
                record.commandLine.size() <= settings::kSettingsTextCapacity &&
                record.tail.size() <= settings::kSettingsTextCapacity,
            "a text of the record is longer than its field");
    require(record.lastPort.size() <= 255, "the port's name is longer than its field");
    require(record.typedBaudRate.size() <= settings::kSettingsTextCapacity,
            "the typed rate is longer than its field");
    // The record, then each section of the trailer that holds something.
    const std::size_t portSection = record.lastPort.empty() ? 0 : 260;
    const std::size_t baudSection =
        record.typedBaudRate.empty() ? 0 : 5 + record.typedBaudRate.size();
    const std::size_t lineSection = record.lineOptions == serial::LineOptions{} ? 0 : 5 + 4;
    const std::string encoded = settings::encodeSettings(record);
    require(encoded.size() ==
                settings::kSettingsRecordSize + portSection + baudSection + lineSection,
            "an encoded record has a size of its own");
    require(settings::decodeSettings(encoded) == record, "a record does not survive encoding");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One window for the whole run, in a folder of its own; each input replaces its settings.
    static test::Program program;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    settings::SettingsFile& file = program.main().settingsFile;

    if (size < settings::kSettingsRecordSize) {
        bool refused = false;
        putSettingsFile(bytes);
        try {
            file.Load();
        } catch (const ReadBeyondEndOfFile&) {
            refused = true;
        }
        require(refused, "a file shorter than the record is not reported");
        return 0;
    }

    checkPureRecord(bytes);
    const settings::SettingsRecord loaded = loadAndCollect(file, bytes);
    const settings::SettingsRecord reloaded =
        loadAndCollect(file, settings::encodeSettings(loaded));
    require(reloaded == loaded, "the settings saved after a load load differently");
    return 0;
}
