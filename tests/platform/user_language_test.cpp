// Which language the window speaks, from the locale variables alone.
#include "platform/user_language.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Case
{
    const char* why;
    LocaleEnvironment environment;
    std::string expected; // empty: the program's own Russian
};

TEST(UserLanguageTest, TheLocaleVariablesChooseTheCatalogueAsGettextWould)
{
    // Only an English catalogue exists here, so every row ends at "en" or at the empty string that
    // stands for the built-in Russian texts.
    const std::set<std::string> english = {"en"};
    // The rows fix the order chooseLanguage must keep: LANGUAGE entries come first, but only when
    // the locale itself is neither C nor POSIX. After that comes LC_ALL, then LC_MESSAGES, then
    // LANG. A locale language with a catalogue picks it, Russian picks the built-in texts, and any
    // other language falls back to English.
    const Case cases[] = {
        {"nothing set is the C locale", {}, ""},
        {"C", {.lang = "C"}, ""},
        {"C with a character set", {.lang = "C.UTF-8"}, ""},
        {"POSIX", {.lang = "POSIX"}, ""},
        {"an American", {.lang = "en_US.UTF-8"}, "en"},
        {"a Briton without a character set", {.lang = "en_GB"}, "en"},
        {"the bare language", {.lang = "en"}, "en"},
        {"a Russian", {.lang = "ru_RU.UTF-8"}, ""},
        {"Russian elsewhere", {.lang = "ru_UA.UTF-8"}, ""},
        {"a language without a catalogue reads English", {.lang = "de_DE.UTF-8"}, "en"},
        {"with a modifier", {.lang = "sr_RS@latin"}, "en"},
        {"LC_MESSAGES above LANG", {.lcMessages = "ru_RU.UTF-8", .lang = "en_US.UTF-8"}, ""},
        {"LC_ALL above LC_MESSAGES",
         {.lcAll = "en_US.UTF-8", .lcMessages = "ru_RU.UTF-8", .lang = "ru_RU.UTF-8"},
         "en"},
        {"messages in C under an English LANG", {.lcMessages = "C", .lang = "en_US.UTF-8"}, ""},
        {"LANGUAGE is ignored in C", {.language = "en", .lang = "C"}, ""},
        {"LANGUAGE is ignored with nothing else set", {.language = "en"}, ""},
        {"LANGUAGE above the locale", {.language = "en", .lang = "ru_RU.UTF-8"}, "en"},
        {"LANGUAGE's first entry wins", {.language = "ru:en", .lang = "en_US.UTF-8"}, ""},
        {"an entry without a catalogue is passed over",
         {.language = "de:en", .lang = "ru_RU.UTF-8"},
         "en"},
        {"no entry has one: the locale decides", {.language = "de:fr", .lang = "ru_RU.UTF-8"}, ""},
        {"nor the locale: English", {.language = "de", .lang = "fr_FR.UTF-8"}, "en"},
        {"empty entries are skipped", {.language = ":en_GB:", .lang = "ru_RU.UTF-8"}, "en"},
        {"a C entry means the program's own texts", {.language = "C:en", .lang = "en_US"}, ""},
        {"letters in any case", {.lang = "EN_us.utf8"}, "en"},
    };
    // Each row is checked on its own against the same catalogue set, so one failing row does not
    // hide the others.
    for (const Case& c : cases) {
        // The row's reason is attached to any failure in this iteration, so a broken row names
        // itself in the output.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(chooseLanguage(c.environment, english), c.expected);
    }
}

TEST(UserLanguageTest, AnotherCatalogueIsChosenByItsLanguageAndEnglishStaysTheFallback)
{
    // With a second catalogue, the match goes by the language part alone, and English still
    // catches any language not in the set.
    const std::set<std::string> two = {"de", "en"};
    // "de_AT.UTF-8" loses its territory and character set, leaving "de", which is in the set.
    EXPECT_EQ(chooseLanguage({.lang = "de_AT.UTF-8"}, two), "de");
    // "fr" has no catalogue and is passed over; "de" is the first entry that has one, so it wins
    // over the English locale.
    EXPECT_EQ(chooseLanguage({.language = "fr:de:en", .lang = "en_US"}, two), "de");
    // French has no catalogue, and "en" is present, so English is the fallback.
    EXPECT_EQ(chooseLanguage({.lang = "fr_FR"}, two), "en");

    // Without any catalogue every user gets the program's own texts.
    EXPECT_EQ(chooseLanguage({.lang = "en_US.UTF-8"}, {}), "");
    // With an empty set even a German locale gets the empty string, since there is nothing to fall
    // back to.
    EXPECT_EQ(chooseLanguage({.lang = "de_DE"}, {}), "");
}

} // namespace
} // namespace velmora
