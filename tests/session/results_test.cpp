// What a run leaves for people and CI servers: escaped bytes, JUnit XML that a validating reader
// accepts, JSON Lines, the words in the user's language and the failure line.
#include "run/catalogues.h"
#include "session/escaped.h"
#include "session/journal.h"
#include "session/test_results.h"
#include "session/words.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::session {
namespace {

using namespace text::literals;

TEST(EscapedTest, EachFormHoldsAnyBytes)
{
    struct Case
    {
        std::string bytes;
        std::string escaped, json, xml;
    };
    const Case cases[] = {
        {"OK\r\n", "OK\\r\\n", "\"OK\\r\\n\"", "OK&#13;&#10;"},
        {"a\"b\\c", "a\\\"b\\\\c", "\"a\\\"b\\\\c\"", "a&quot;b\\c"},
        {std::string("\0\x1b<&>", 5), "\\x00\\x1B<&>", "\"\\u0000\\u001B<&>\"",
         "\\x00\\x1B&lt;&amp;&gt;"},
        {"25\xC2\xB0"
         "C",
         "25\\xC2\\xB0C",
         "\"25\xC2\xB0"
         "C\"",
         "25\xC2\xB0"
         "C"},                                                 // UTF-8
        {"\xCF\xF0\xE8", "\\xCF\\xF0\\xE8", "\"При\"", "При"}, // Windows-1251 shown as such
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(escapedBytes(c.bytes), c.escaped);
        EXPECT_EQ(jsonString(c.bytes), c.json);
        EXPECT_EQ(xmlText(c.bytes), c.xml);
    }
    // Each byte becomes two upper-case hex digits, separated by single spaces: "OK\r\n" gives 4F
    // 4B 0D 0A.
    EXPECT_EQ(hexPairs("OK\r\n"), "4F 4B 0D 0A");
}

TEST(TestResultsTest, TheJunitReportIsValidXmlWithEveryCaseItsTimeAndItsFailure)
{
    test::TemporaryFolder folder;
    TestResults results;
    // A passing case has no failure, and its 0.25 seconds appears as "0.250", with three decimals.
    results.add({.name = "boots", .seconds = 0.25, .failure = std::nullopt, .details = {}});
    // The name carries <, >, & and quotes, and the failure carries a control byte. The searches
    // below check that both are escaped inside attributes: the name with entities, and the \x01 in
    // escapedBytes' form.
    results.add({.name = "answers <ATI> & \"OK\"",
                 .seconds = 1.5,
                 .failure = "expect timed out: \x01 no answer",
                 .details = "last: \"\\r\\n\""});
    // Only cases with a failure set are counted: one of the two.
    EXPECT_EQ(results.failures(), 1u);
    const auto report = folder.path() / "results.xml";
    // "rig.lua" becomes both the testsuite's name and each testcase's classname, as the searches
    // below show.
    results.writeJunit(report.string(), "rig.lua", 2.0, "2026-12-14T10:00:00");
    const std::string xml = test::fileBytes(report);
    EXPECT_NE(xml.find("<testsuite name=\"rig.lua\" tests=\"2\" failures=\"1\""),
              std::string::npos);
    EXPECT_NE(xml.find("<testcase name=\"boots\" classname=\"rig.lua\" time=\"0.250\"/>"),
              std::string::npos);
    EXPECT_NE(xml.find("name=\"answers &lt;ATI&gt; &amp; &quot;OK&quot;\""), std::string::npos);
    EXPECT_NE(xml.find("<failure message=\"expect timed out: \\x01 no answer\">"),
              std::string::npos);

    // What a CI server's reader says of it.
    test::ChildProcess lint({"xmllint", "--noout", report.string()}, {.folder = folder.path()});
    // xmllint returns 0 only when the report parses as well-formed XML. Its error output is
    // printed if it does not.
    EXPECT_EQ(lint.wait(), 0) << lint.errors();
}

TEST(JournalTest, EachEventIsOneJsonObjectOnOneLineWithItsMonotonicTime)
{
    test::TemporaryFolder folder;
    const auto file = folder.path() / "run.json";
    // Read before the journal opens, so the first event's time can be checked to be no earlier
    // than this.
    const double before = Journal::now();
    {
        Journal journal(file.string());
        journal.event("open",
                      {Journal::text("port", "/dev/ttyUSB0"), Journal::number("baud", 9600)});
        // The bytes are recorded twice: as hex pairs under "hex" and as a JSON string under
        // "text".
        journal.bytesEvent("receive", "/dev/ttyUSB0", "OK\r\n");
        // Closing inside the scope finishes the file before it is read back. Each event ends with
        // a newline.
        journal.close();
    }
    const std::string lines = test::fileBytes(file);
    const std::size_t firstEnd = lines.find('\n');
    ASSERT_NE(firstEnd, std::string::npos);
    const std::string first = lines.substr(0, firstEnd);
    EXPECT_TRUE(first.starts_with("{\"t\":"));
    // The number begins right after the five characters {"t": and stod stops at the comma that
    // follows it.
    EXPECT_GE(std::stod(first.substr(5)), before);
    EXPECT_TRUE(first.ends_with(",\"event\":\"open\",\"port\":\"/dev/ttyUSB0\",\"baud\":9600}"));
    EXPECT_TRUE(
        lines.substr(firstEnd + 1)
            .ends_with(",\"event\":\"receive\",\"port\":\"/dev/ttyUSB0\",\"hex\":\"4F 4B 0D "
                       "0A\",\"text\":\"OK\\r\\n\"}\n"));
}

TEST(WordsTest, TextsAreFoundWholeOrLineByLineAndPatternsBeforeTheirPiecesGoIn)
{
    // A default Words keeps texts in the source language, Russian in Windows-1251. The English one
    // looks them up in the compiled catalogues.
    const Words russian;
    const Words english(run::compiledCatalogues(), "en");
    const std::string pattern = "порт %1 не открылся: %2"_cp1251;
    // The pattern is looked up before %1 and %2 are filled in order. That is why an argument that
    // is itself "%2" stays literal in the English result.
    EXPECT_EQ(russian.fill(kRunContext, pattern, {"/dev/ttyUSB0", "нет"}),
              "порт /dev/ttyUSB0 не открылся: нет");
    EXPECT_EQ(english.fill(kRunContext, pattern, {"/dev/ttyUSB0", "%2"}),
              "port /dev/ttyUSB0 would not open: %2");
    // A message of the window's, in the context it shares, and one the catalogue lacks.
    EXPECT_EQ(english.text(kMessagesContext, "Большой файл"_cp1251),
              "The file is long: only its first 500 lines are loaded.");
    // A text missing from the catalogue comes back unchanged.
    EXPECT_EQ(english.text(kRunContext, "Нет такого"_cp1251), "Нет такого");
    // A text of several lines is looked up line by line. The first line is translated and the
    // unknown second line is kept as it is.
    EXPECT_EQ(english.text(kRunContext, "журнал: %1\nНет такого"_cp1251), "log: %1\nНет такого");
    EXPECT_TRUE(run::compiledLanguages().contains("en"));
}

} // namespace
} // namespace velmora::session
