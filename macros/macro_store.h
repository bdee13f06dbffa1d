#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {
class OpenStateFile;
}

namespace velmora::macros {

inline constexpr int kListCount = 100;    // lists 1..100
inline constexpr int kMacroCount = 48;    // macros 1..48 of a list
inline constexpr int kHelpLineCount = 12; // help lines 1..12 of a macro

// What each text field holds: one character more than its control lets the user type.
inline constexpr std::size_t kListNameCapacity = 151;
inline constexpr std::size_t kMacroCommandCapacity = 251;
inline constexpr std::size_t kMacroNameCapacity = 51;
inline constexpr std::size_t kMacroHelpCapacity = 151;

// One macro list as "CmdConfig" holds it: a fixed 102,580-byte record, texts as a length byte
// and their Windows-1251 bytes. The commands come before the names.
namespace record {
inline constexpr std::size_t kSize = 102580;
inline constexpr std::size_t kListName = 0;
inline constexpr std::size_t kMacroCommands = 152; // macro k at + 252 (k - 1)
inline constexpr std::size_t kMacroNames = 12248;  // macro k at + 52 (k - 1)
inline constexpr std::size_t kMacroHelp =
    14744;                                     // line j of macro k at + 1824 (k - 1) + 152 (j - 1)
inline constexpr std::size_t kMarker = 102500; // little-endian 32-bit; 102296..102499 and
                                               // 102504..102579 are reserved, never touched

// What a load reads of a record at once: the name the list box shows, the marker it checks.
struct Head
{
    std::array<char, kMacroCommands> name; // the length byte and the name's room
    std::array<char, 4> marker;
};
// The marker's value from its four bytes.
std::int32_t markerValue(const char* bytes);
} // namespace record

inline constexpr std::int32_t ListRecordMarker = 12345; // closes every valid record
inline constexpr std::size_t kMacroStoreSize = record::kSize * kListCount; // 10,258,000 bytes

// The 100 macro lists, held for the whole run in one fixed block laid out exactly as the file:
// list n is the n-th record, every field at its fixed offset, nothing allocated per macro.
// Lists count from 1, macros from 1, help lines from 1. Every write cuts its text to the field's
// capacity, keeping the first characters; a stored length above the capacity reads as the
// capacity, never beyond the field.
// Records taken from a file may be read from it only when first needed: until then the block's
// pages for them are never touched, and so take no memory.
class MacroStore
{
public:
    // Every record as one never read from a file: all zero bytes.
    MacroStore();

    std::string_view ListName(int n) const;
    void SetListName(int n, std::string_view text);
    std::string_view GetMacroName(int n, int k) const;
    void SetMacroName(int n, int k, std::string_view text);
    std::string_view GetMacroCommand(int n, int k) const;
    void SetMacroCommand(int n, int k, std::string_view text);
    std::string_view MacroHelp(int n, int k, int j) const;
    void SetMacroHelp(int n, int k, int j, std::string_view text);
    std::int32_t Marker(int n) const;

    // Shows an empty list name as "[n]". Not an edit: the name is only what the panel shows
    // for a list without one.
    void nameUnnamedList(int n);
    // List n's name and all its macros' texts emptied; the marker stays.
    void clearList(int n);
    // The rebuild of a damaged store: list n named "List n", every macro text empty, every
    // marker 12345. Only the length bytes and the marker are written.
    void setDefaults();

    // Every record's marker 12345: what the program writes is always a valid list, even when
    // the file it came from could not be read.
    void markValid();
    // Record n := these record::kSize bytes, as read from the file.
    void loadRecord(int n, std::string_view bytes);
    // Records 1, 2, ... := those of `file`, one for each head, as loadRecord would take them:
    // the names and markers now, from the heads; the rest of a record the first time anything
    // reads or writes one of its macros, or the whole block. The file stays open until then.
    void loadOnDemand(std::shared_ptr<const OpenStateFile> file,
                      std::span<const record::Head> heads);
    // Every record taken from a file read now: nothing is left to read later.
    void readEveryRecord() const;
    // Whether a record could not be read when it was needed since this was last asked. Such a
    // record keeps its name and marker, the rest of it empty, and its file counts as damaged.
    bool takeReadFailure();
    // A record that could not be read when it was needed, to be told to the user.
    struct ReadFailure
    {
        int list = 0;
        // Another program wrote into the file since it was loaded: what it holds now is no
        // longer the loaded lists (otherwise the disk failed, or the file was cut short).
        bool fileChanged = false;
    };
    // The records that could not be read since this was last asked, each told once.
    std::vector<ReadFailure> takeFailuresToTell();
    // The whole block, exactly as the file holds it; every record read first.
    std::string_view bytes() const
    {
        readEveryRecord();
        return {block_.get(), kMacroStoreSize};
    }

    // Whether a name, command, help line or list name changed since the store was last read
    // or written whole.
    bool hasUnsavedEdits() const { return edited_; }
    void markSaved() { edited_ = false; }

private:
    char* field(int n, std::size_t offset) { return block_.get() + offsetOf(n) + offset; }
    const char* field(int n, std::size_t offset) const
    {
        return block_.get() + offsetOf(n) + offset;
    }
    static std::size_t offsetOf(int n);
    void writeText(int n, std::size_t offset, std::size_t capacity, std::string_view text,
                   bool isEdit);
    std::string_view readText(int n, std::size_t offset, std::size_t capacity) const;
    static std::string_view readTextAt(const char* at, std::size_t capacity);
    // Where record n's name and marker are: beside the block until the record is read, so that
    // the names the list box shows take none of the block's pages.
    char* nameField(int n) const;
    char* markerField(int n) const;
    void setMarker(int n, std::int32_t marker);
    // Record n's macros, read from its file if they have not been yet.
    void readWhenNeeded(int n) const;

    struct FreeBlock
    {
        void operator()(char* block) const;
    };
    std::unique_ptr<char, FreeBlock> block_;
    bool edited_ = false;
    // The file that records still to be read come from, and which those are.
    mutable std::shared_ptr<const OpenStateFile> source_;
    mutable std::array<bool, kListCount> unread_{};
    mutable std::array<record::Head, kListCount> heads_{}; // of the unread records
    mutable int unreadCount_ = 0;
    mutable bool readFailed_ = false;
    mutable std::vector<ReadFailure> failuresToTell_;
};

} // namespace velmora::macros
