#pragma once

#include <set>
#include <string>

namespace velmora {

// The locale variables that say which language a user reads, as gettext reads them.
struct LocaleEnvironment
{
    std::string language{};   // $LANGUAGE: languages in order of preference, colon-separated
    std::string lcAll{};      // $LC_ALL
    std::string lcMessages{}; // $LC_MESSAGES
    std::string lang{};       // $LANG
};

// This process's locale variables (an unset one is empty).
LocaleEnvironment localeEnvironment();

// The language to show the program in: one of `catalogues` (language codes such as "en"), or an
// empty text for the program's own Russian.
//
// The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that is set. The C and
// POSIX locales get the program's own texts, and LANGUAGE counts only outside them, as gettext
// has it. Otherwise LANGUAGE's entries, then the locale, are tried in turn by their language
// ("en_GB.UTF-8" is "en"): Russian gets the program's own texts, a language with a catalogue gets
// that catalogue, and a "C" entry ends the search with the program's own texts. A user whose
// languages have none of these reads English, the usual second language, when there is an
// English catalogue.
std::string chooseLanguage(const LocaleEnvironment& environment,
                           const std::set<std::string>& catalogues);

} // namespace velmora
