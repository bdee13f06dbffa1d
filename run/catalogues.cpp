/*
 * Collects the languages of the compiled entries and lets chooseLanguage pick among them; an empty
 * choice gives untranslated words.
 */
#include "run/catalogues.h"

#include "platform/user_language.h"

namespace velmora::run {

std::set<std::string> compiledLanguages()
{
    std::set<std::string> languages;
    for (const session::CatalogueEntry& entry : compiledCatalogues())
        languages.insert(entry.language);
    return languages;
}

session::Words wordsForUser()
{
    const std::string language = chooseLanguage(localeEnvironment(), compiledLanguages());
    if (language.empty()) return session::Words();
    return session::Words(compiledCatalogues(), language);
}

} // namespace velmora::run
