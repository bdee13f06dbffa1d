/*
 * Picks the message catalogue that matches the user's language, using the locale environment.
 * localeEnvironment reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG. chooseLanguage then returns a
 * catalogue name, or an empty string for the program's own texts.
 */
#include "platform/user_language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view kSource = "ru"; // the language the program's texts are written in
constexpr std::string_view kFallback = "en";

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool isPlainLocale(std::string_view locale)
{
    // "C.UTF-8" is the C locale with another character set.
    const std::string_view name = locale.substr(0, locale.find('.'));
    return name == "C" || name == "POSIX";
}

// "en_GB.UTF-8@euro" -> "en".
std::string languageOf(std::string_view locale)
{
    std::string language(locale.substr(0, locale.find_first_of("_.@")));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return language;
}

// What one entry decides: a catalogue, the program's own texts (empty), or nothing.
std::optional<std::string> decide(std::string_view entry, const std::set<std::string>& catalogues)
{
    if (isPlainLocale(entry)) return std::string();
    const std::string language = languageOf(entry);
    // The source language needs no catalogue, so it yields the program's own texts even when a
    // catalogue by that name exists.
    if (language == kSource) return std::string();
    if (catalogues.contains(language)) return language;
    return std::nullopt;
}

} // namespace

LocaleEnvironment localeEnvironment()
{
    return {.language = variable("LANGUAGE"),
            .lcAll = variable("LC_ALL"),
            .lcMessages = variable("LC_MESSAGES"),
            .lang = variable("LANG")};
}

std::string chooseLanguage(const LocaleEnvironment& environment,
                           const std::set<std::string>& catalogues)
{
    std::string_view locale = environment.lcAll;
    if (locale.empty()) locale = environment.lcMessages;
    if (locale.empty()) locale = environment.lang;
    // An unset or C/POSIX locale shows the program's own texts, and LANGUAGE is then not consulted
    // at all.
    if (locale.empty() || isPlainLocale(locale)) return {};

    std::string_view entries = environment.language;
    // Entries are tried in order, and one naming a language without a catalogue is skipped. For
    // example, LANGUAGE "de:fr_FR" with catalogues {fr}: "de" decides nothing, so "fr_FR" gives
    // "fr".
    while (!entries.empty()) {
        const std::size_t colon = entries.find(':');
        const std::string_view entry = entries.substr(0, colon);
        entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
        if (entry.empty()) continue;
        if (auto decided = decide(entry, catalogues)) return *decided;
    }
    // When no LANGUAGE entry decides, the chosen locale itself is tried, and then "en" if that
    // catalogue exists.
    if (auto decided = decide(locale, catalogues)) return *decided;
    return catalogues.contains(std::string(kFallback)) ? std::string(kFallback) : std::string();
}

} // namespace velmora
