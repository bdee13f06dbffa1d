#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::session {

// The contexts of the catalogue that velmora-run speaks from: its own words, and the messages of
// the program it shares with the window.
inline constexpr const char* kRunContext = "Run";
inline constexpr const char* kMessagesContext = "Messages";

// One finished entry of a catalogue: a text of the program (its Russian, in UTF-8) in a context,
// and how one language says it.
struct CatalogueEntry
{
    const char* language;
    const char* context;
    const char* source;
    const char* translation;
};

// The program's words as a terminal shows them: in UTF-8, in the user's language. The program's
// texts are Russian (Windows-1251 inside the program) and are the catalogue's source texts. A
// text is found whole in its context, or else line by line; one that is not found stays in
// Russian. A text made from a pattern is found by its pattern before the pieces go in.
class Words
{
public:
    // The program's own Russian.
    Words() = default;
    // The entries of one language from a catalogue.
    Words(std::span<const CatalogueEntry> catalogue, std::string_view language);

    // A text of the program (Windows-1251).
    std::string text(const char* context, std::string_view windows1251) const;
    // A pattern of the program (Windows-1251) with "%1".."%9" standing for the pieces, which go
    // in as they are (UTF-8, or bytes a name is made of).
    std::string fill(const char* context, std::string_view pattern,
                     std::initializer_list<std::string_view> pieces) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> entries_; // by context and source
};

} // namespace velmora::session
