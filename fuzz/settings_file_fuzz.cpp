// "CfgTerminal" as the program loads it at start-up: the record and its trailer. Properties: the
// record's texts never exceed their fields, encoding and decoding a record gives it back, a file
// shorter than the record is refused and kept as ".bak" by the save after it, and a load
// followed by a save and a second load gives the same settings.

#include "fuzz/property.h"
#include "platform/runtime_error.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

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

// What a load of these bytes gives a save to start from.
settings::SettingsRecord loadedRecord(settings::SettingsFile& file, std::string_view bytes)
{
    putSettingsFile(bytes);
    file.Load();
    return file.record();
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
    const std::size_t lineSection = record.lineOptions == LineOptions{} ? 0 : 5 + 4;
    const std::size_t unsavedSection = record.unsavedMacrosToldNs == 0 ? 0 : 5 + 8;
    const std::string encoded = settings::encodeSettings(record);
    require(encoded.size() == settings::kSettingsRecordSize + portSection + baudSection +
                                  lineSection + unsavedSection,
            "an encoded record has a size of its own");
    require(settings::decodeSettings(encoded) == record, "a record does not survive encoding");
}

// A folder of its own for the whole run, so that the files go nowhere else; removed at the end.
struct OwnFolder
{
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("velmora-fuzz-settings-" + std::to_string(::getpid()));
    OwnFolder()
    {
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~OwnFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const OwnFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    settings::SettingsFile file;

    if (size < settings::kSettingsRecordSize) {
        bool refused = false;
        putSettingsFile(bytes);
        try {
            file.Load();
        } catch (const ReadBeyondEndOfFile&) {
            refused = true;
        }
        require(refused, "a file shorter than the record is not reported");
        std::filesystem::remove(std::string(settings::kSettingsFileName) + ".bak");
        file.Save(file.record());
        require(std::filesystem::exists(std::string(settings::kSettingsFileName) + ".bak"),
                "a file that failed to load is not kept before the save replaces it");
        return 0;
    }

    checkPureRecord(bytes);
    if (size > settings::kSettingsFileLongest) {
        bool refused = false;
        putSettingsFile(bytes);
        try {
            file.Load();
        } catch (const FileTooLong&) {
            refused = true;
        }
        require(refused, "a file far longer than its format is not reported");
        return 0;
    }
    const settings::SettingsRecord loaded = loadedRecord(file, bytes);
    require(loaded == settings::decodeSettings(bytes), "the file reads other than its bytes");
    file.Save(loaded);
    settings::SettingsFile again;
    require(again.Load().value_or(again.record()) == loaded,
            "the settings saved after a load load differently");
    return 0;
}
