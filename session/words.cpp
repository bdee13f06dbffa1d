/*
 * Turns the program's Windows-1251 texts into UTF-8 in the chosen language. The constructor keeps
 * only one language's catalogue entries, keyed by context and Russian source. text() converts to
 * UTF-8 before any lookup, so keys and sources compare as UTF-8, and fill() translates the pattern
 * before the pieces go in.
 */
#include "session/words.h"

#include "text/fill.h"
#include "text/windows1251.h"

namespace velmora::session {

Words::Words(std::span<const CatalogueEntry> catalogue, std::string_view language)
{
    // If an entry repeats a context and source, the later one overwrites the earlier.
    for (const CatalogueEntry& entry : catalogue)
        if (language == entry.language) entries_[{entry.context, entry.source}] = entry.translation;
}

std::string Words::text(const char* context, std::string_view windows1251) const
{
    const std::string source = text::toUtf8(windows1251);
    // With no entries, the converted Russian comes back unchanged.
    if (entries_.empty()) return source;
    if (const auto found = entries_.find({context, source}); found != entries_.end())
        return found->second;
    if (source.find('\n') == std::string::npos) return source;
    std::string shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = source.find('\n', start);
        // For the last line end is npos and substr takes the rest; for "a\nb", "a" and then "b"
        // are each looked up, and the newline between them is kept.
        const std::string line = source.substr(start, end - start);
        const auto found = entries_.find({context, line});
        shown += found != entries_.end() ? found->second : line;
        if (end == std::string::npos) return shown;
        shown += '\n';
        start = end + 1;
    }
}

std::string Words::fill(const char* context, std::string_view pattern,
                        std::initializer_list<std::string_view> pieces) const
{
    return text::fill(text(context, pattern), pieces);
}

} // namespace velmora::session
