#include "settings/settings_file.h"

#include "platform/runtime_error.h"
#include "platform/state_file.h"

#include <string>

namespace velmora::settings {

std::optional<SettingsRecord> SettingsFile::Load()
{
    // Until the record is read whole, what is on the disk is a file that failed to load.
    keepFailedFile_ = true;
    file_.lookedAt();
    StateFileHead file;
    try {
        // The record and room for its trailer to grow; nothing more is read, however long the
        // file is.
        file = readStateFile(kSettingsFileName, kSettingsFileLongest);
    } catch (const FileNotFound&) {
        // First run: the blank record goes to the disk and the controls keep their design.
        keepFailedFile_ = false;
        file_.write(encodeSettings(record_));
        return std::nullopt;
    }
    file_.loaded(file.version);
    if (file.size > kSettingsFileLongest) throw FileTooLong(kSettingsFileName, file.size);
    const std::string& bytes = file.bytes;
    record_ = decodeSettings(bytes);
    keepFailedFile_ = false;
    // The blank record of a first run that never reached its shutdown (killed, or the power
    // went) holds no choices: applied, it would paint the text black on black and pick 5 data
    // bits. Every record a shutdown writes has colours and a font size, so this one is told
    // apart by its bytes and the controls keep their design, as at a first run.
    if (bytes.size() >= kSettingsRecordSize && bytes.find_first_not_of('\0') >= kSettingsRecordSize)
        return std::nullopt;
    return record_;
}

std::string SettingsFile::Save(const SettingsRecord& record)
{
    record_ = record;
    // Another program's settings are kept whole under a name of their own; a file that failed
    // to load may still hold what the user needs: it is kept beside as ".bak".
    std::string otherKeptAs = file_.keepIfChanged();
    if (otherKeptAs.empty() && keepFailedFile_) keepAsBackup(kSettingsFileName);
    file_.write(encodeSettings(record_));
    keepFailedFile_ = false;
    return otherKeptAs;
}

} // namespace velmora::settings
