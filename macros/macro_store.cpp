#include "macros/macro_store.h"

#include "platform/runtime_error.h"
#include "platform/state_file.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace velmora::macros {

namespace {

static_assert(record::kMacroCommands == record::kListName + 1 + kListNameCapacity);
static_assert(record::kMacroNames == record::kMacroCommands + kMacroCount * 252);
static_assert(record::kMacroHelp == record::kMacroNames + kMacroCount * 52);
static_assert(record::kMacroHelp + kMacroCount * kHelpLineCount * 152 == 102296);
static_assert(kMacroStoreSize == 10258000);

constexpr std::size_t commandAt(int k)
{
    return record::kMacroCommands + (1 + kMacroCommandCapacity) * static_cast<std::size_t>(k - 1);
}
constexpr std::size_t nameAt(int k)
{
    return record::kMacroNames + (1 + kMacroNameCapacity) * static_cast<std::size_t>(k - 1);
}
constexpr std::size_t helpAt(int k, int j)
{
    return record::kMacroHelp + (1 + kMacroHelpCapacity) * kHelpLineCount * (k - 1) +
           (1 + kMacroHelpCapacity) * static_cast<std::size_t>(j - 1);
}

// The parts of a record read only when it is needed: all but the name and the marker.
struct Part
{
    std::size_t begin;
    std::size_t end;
};
constexpr std::array<Part, 2> kReadLater = {
    Part{record::kMacroCommands, record::kMarker},
    Part{record::kMarker + 4, record::kSize},
};

} // namespace

std::int32_t record::markerValue(const char* bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    const std::uint32_t value = std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) |
                                (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
    return static_cast<std::int32_t>(value);
}

// Zeroed by the system page by page as it is first touched: a block that a file fills at once
// is not cleared in vain first.
MacroStore::MacroStore() : block_(static_cast<char*>(std::calloc(kMacroStoreSize, 1)))
{
    if (!block_) throw std::bad_alloc();
}

void MacroStore::FreeBlock::operator()(char* block) const
{
    std::free(block);
}

std::size_t MacroStore::offsetOf(int n)
{
    assert(n >= 1 && n <= kListCount);
    return record::kSize * static_cast<std::size_t>(n - 1);
}

std::string_view MacroStore::readText(int n, std::size_t offset, std::size_t capacity) const
{
    return readTextAt(offset == record::kListName ? nameField(n) : field(n, offset), capacity);
}

std::string_view MacroStore::readTextAt(const char* at, std::size_t capacity)
{
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(*at), capacity);
    return {at + 1, length};
}

void MacroStore::writeText(int n, std::size_t offset, std::size_t capacity, std::string_view text,
                           bool isEdit)
{
    text = text.substr(0, std::min(text.size(), capacity));
    if (isEdit && readText(n, offset, capacity) != text) edited_ = true;
    char* at = offset == record::kListName ? nameField(n) : field(n, offset);
    // The text may be a view into this very field (a text written back): move, not copy.
    if (!text.empty()) std::memmove(at + 1, text.data(), text.size());
    *at = static_cast<char>(text.size());
}

std::string_view MacroStore::ListName(int n) const
{
    return readText(n, record::kListName, kListNameCapacity);
}
void MacroStore::SetListName(int n, std::string_view text)
{
    writeText(n, record::kListName, kListNameCapacity, text, true);
}

std::string_view MacroStore::GetMacroName(int n, int k) const
{
    readWhenNeeded(n);
    return readText(n, nameAt(k), kMacroNameCapacity);
}
void MacroStore::SetMacroName(int n, int k, std::string_view text)
{
    readWhenNeeded(n);
    writeText(n, nameAt(k), kMacroNameCapacity, text, true);
}

std::string_view MacroStore::GetMacroCommand(int n, int k) const
{
    readWhenNeeded(n);
    return readText(n, commandAt(k), kMacroCommandCapacity);
}
void MacroStore::SetMacroCommand(int n, int k, std::string_view text)
{
    readWhenNeeded(n);
    writeText(n, commandAt(k), kMacroCommandCapacity, text, true);
}

std::string_view MacroStore::MacroHelp(int n, int k, int j) const
{
    readWhenNeeded(n);
    return readText(n, helpAt(k, j), kMacroHelpCapacity);
}
void MacroStore::SetMacroHelp(int n, int k, int j, std::string_view text)
{
    readWhenNeeded(n);
    writeText(n, helpAt(k, j), kMacroHelpCapacity, text, true);
}

std::int32_t MacroStore::Marker(int n) const
{
    return record::markerValue(markerField(n));
}

void MacroStore::setMarker(int n, std::int32_t marker)
{
    const auto value = static_cast<std::uint32_t>(marker);
    char* at = markerField(n);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void MacroStore::nameUnnamedList(int n)
{
    if (!ListName(n).empty()) return;
    // Built piece by piece: GCC 12 warns falsely (-Wrestrict) about "[" + ... at -O3.
    std::string name(1, '[');
    name += std::to_string(n);
    name += ']';
    writeText(n, record::kListName, kListNameCapacity, name, false);
}

void MacroStore::clearList(int n)
{
    SetListName(n, {});
    for (int k = 1; k <= kMacroCount; ++k) {
        SetMacroCommand(n, k, {});
        SetMacroName(n, k, {});
        for (int j = 1; j <= kHelpLineCount; ++j)
            SetMacroHelp(n, k, j, {});
    }
}

void MacroStore::setDefaults()
{
    // Only the length bytes are written: what lies beyond them stays as the file had it.
    readEveryRecord();
    for (int n = 1; n <= kListCount; ++n) {
        writeText(n, record::kListName, kListNameCapacity, "List " + std::to_string(n), false);
        for (int k = 1; k <= kMacroCount; ++k) {
            *field(n, commandAt(k)) = 0;
            *field(n, nameAt(k)) = 0;
            for (int j = 1; j <= kHelpLineCount; ++j)
                *field(n, helpAt(k, j)) = 0;
        }
        setMarker(n, ListRecordMarker);
    }
}

void MacroStore::markValid()
{
    for (int n = 1; n <= kListCount; ++n)
        setMarker(n, ListRecordMarker);
}

void MacroStore::loadRecord(int n, std::string_view bytes)
{
    assert(bytes.size() == record::kSize);
    std::memcpy(field(n, 0), bytes.data(), record::kSize);
    if (unread_[static_cast<std::size_t>(n - 1)]) {
        unread_[static_cast<std::size_t>(n - 1)] = false;
        if (--unreadCount_ == 0) source_.reset();
    }
}

void MacroStore::loadOnDemand(std::shared_ptr<const OpenStateFile> file,
                              std::span<const record::Head> heads)
{
    assert(heads.size() <= static_cast<std::size_t>(kListCount));
    // Records of an earlier file that this one does not replace keep that file's content; those
    // it replaces are never read from the earlier one.
    for (int n = static_cast<int>(heads.size()) + 1; n <= kListCount; ++n)
        readWhenNeeded(n);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        heads_[i] = heads[i];
        unread_[i] = true;
    }
    unreadCount_ = static_cast<int>(heads.size());
    if (unreadCount_ > 0) source_ = std::move(file);
}

void MacroStore::readWhenNeeded(int n) const
{
    const auto index = static_cast<std::size_t>(n - 1);
    if (!unread_[index]) return;
    // Straight into the block: only the pages of the records read become resident.
    char* const at = block_.get() + offsetOf(n);
    std::memcpy(at + record::kListName, heads_[index].name.data(), heads_[index].name.size());
    std::memcpy(at + record::kMarker, heads_[index].marker.data(), heads_[index].marker.size());
    unread_[index] = false;
    const std::uintmax_t from = offsetOf(n);
    bool whole = true;
    try {
        for (const Part& part : kReadLater) {
            const std::size_t size = part.end - part.begin;
            whole = whole && source_->readAt(from + part.begin, at + part.begin, size) == size;
        }
    } catch (const RuntimeError&) {
        whole = false;
    }
    // Looked at after the read: whatever another program wrote into the file before the read
    // ended has changed it by now. The heads and the lists read before came from the loaded
    // file; nothing read from it since is.
    const bool changed = !source_->unchangedSinceOpened();
    if (!whole || changed) {
        // A disk error, or another program's bytes: the record is kept empty rather than half
        // read or mixed with another file's, and the file counts as damaged.
        for (const Part& part : kReadLater)
            std::memset(at + part.begin, 0, part.end - part.begin);
        readFailed_ = true;
        failuresToTell_.push_back({.list = n, .fileChanged = changed});
    }
    if (--unreadCount_ == 0) source_.reset();
}

char* MacroStore::nameField(int n) const
{
    const auto index = static_cast<std::size_t>(n - 1);
    return unread_[index] ? heads_[index].name.data() : block_.get() + offsetOf(n);
}

char* MacroStore::markerField(int n) const
{
    const auto index = static_cast<std::size_t>(n - 1);
    return unread_[index] ? heads_[index].marker.data()
                          : block_.get() + offsetOf(n) + record::kMarker;
}

void MacroStore::readEveryRecord() const
{
    for (int n = 1; n <= kListCount && unreadCount_ > 0; ++n)
        readWhenNeeded(n);
}

bool MacroStore::takeReadFailure()
{
    return std::exchange(readFailed_, false);
}

std::vector<MacroStore::ReadFailure> MacroStore::takeFailuresToTell()
{
    return std::exchange(failuresToTell_, {});
}

} // namespace velmora::macros
