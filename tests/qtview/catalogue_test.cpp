// The English catalogue against the program's sources: every Russian text the program can show
// has a finished English entry, and every entry is a text the program still has. The texts are
// found as the compiler sees them, as the string literals of the program's folders, so a text
// added anywhere is found without a list to keep.
#include "qtview/composed_texts.h"
#include "qtview/translation.h"
#include "text/windows1251.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace velmora::qtview {
namespace {

namespace fs = std::filesystem;

// Root of the source tree, taken from VELMORA_SOURCE_DIR; the scan of program folders and the
// catalogue paths are all built from it.
const fs::path kSources = VELMORA_SOURCE_DIR;
const fs::path kEnglish = kSources / "translations" / "velmora_en.ts";

// Every catalogue of the program: velmora_<language>.ts.
std::vector<fs::path> catalogues()
{
    // A missing translations folder makes directory_iterator throw, so the test fails instead of
    // passing with no catalogues.
    std::vector<fs::path> found;
    for (const auto& file : fs::directory_iterator(kSources / "translations")) {
        const std::string name = file.path().filename().string();
        if (name.starts_with("velmora_") && name.ends_with(".ts")) found.push_back(file.path());
    }
    // Sorted so that catalogues are checked, and their failures reported, in the same order on
    // every run.
    std::sort(found.begin(), found.end());
    return found;
}

// One joined string literal as the compiler would see it, with where it starts.
struct Literal
{
    std::string text; // UTF-8
    // "relative/path.cpp:line", the line of the literal's first piece; used only in failure
    // messages.
    std::string where;
};

// Accepts one-, two- and three-byte sequences only: lead bytes 110xxxxx give 2 and 1110xxxx give
// 3, while a stray continuation byte or any other lead fails. For example D0 94 passes, because D0
// >> 5 is 6 and 94 & C0 is 80.
bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 0;
        // A sequence cut off by the end of the bytes counts as invalid, so a truncated trailing
        // character is never read past the buffer.
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// True when any UTF-16 unit falls in the Unicode Cyrillic block; the tests use this as the test
// for "Russian".
bool hasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// The UTF-8 form, used on Literal::text.
bool hasCyrillic(const std::string& utf8)
{
    return hasCyrillic(QString::fromStdString(utf8));
}

// The string literals of one C++ file, adjacent ones joined as the compiler joins them, escapes
// resolved. A literal that is not UTF-8 holds Windows-1251 bytes written as escapes.
class LiteralReader
{
public:
    LiteralReader(std::string source, std::string name)
        : source_(std::move(source)), name_(std::move(name))
    {
    }

    // A single left-to-right pass: comments and character literals are skipped so that quotes
    // inside them are not taken as strings. Each quote starts a literal that joined() extends over
    // any adjacent pieces.
    std::vector<Literal> read()
    {
        std::vector<Literal> found;
        while (at_ < source_.size()) {
            if (startsWith("//")) {
                skipPast("\n");
            } else if (startsWith("/*")) {
                skipPast("*/");
            } else if (startsWith("R\"") && !partOfName(at_)) {
                ++at_;
                found.push_back(joined());
            } else if (source_[at_] == '"') {
                found.push_back(joined());
            } else if (source_[at_] == '\'') {
                skipCharacterOrSeparator();
            } else {
                ++at_;
            }
        }
        return found;
    }

private:
    bool startsWith(std::string_view text) const
    {
        return source_.compare(at_, text.size(), text) == 0;
    }
    // An unterminated comment runs to the end of the source.
    void skipPast(std::string_view end)
    {
        const std::size_t found = source_.find(end, at_);
        at_ = found == std::string::npos ? source_.size() : found + end.size();
    }
    bool partOfName(std::size_t at) const
    {
        return at > 0 && (std::isalnum(static_cast<unsigned char>(source_[at - 1])) ||
                          source_[at - 1] == '_');
    }
    // A quote after a name character is a digit separator (1'000) and is skipped alone. Otherwise
    // the character literal is skipped, with a backslash taking the next character too, so that
    // '\'' ends where it should.
    void skipCharacterOrSeparator()
    {
        const bool separator = partOfName(at_);
        ++at_;
        if (separator) return; // 1'000'000
        while (at_ < source_.size() && source_[at_] != '\'')
            at_ += source_[at_] == '\\' ? 2 : 1;
        ++at_;
    }
    void skipBlanksAndComments()
    {
        for (;;) {
            while (at_ < source_.size() && std::isspace(static_cast<unsigned char>(source_[at_])))
                ++at_;
            if (startsWith("//")) {
                skipPast("\n");
            } else if (startsWith("/*")) {
                skipPast("*/");
            } else {
                return;
            }
        }
    }

    // The line is counted before reading, so it points at the first piece. The loop appends each
    // piece, skips any suffix and the blanks between pieces, and stops at the first token that is
    // not another quote.
    Literal joined()
    {
        const auto line = 1 + std::count(source_.begin(), source_.begin() + at_, '\n');
        std::string bytes;
        for (;;) {
            // A raw piece is recognised by the R just before the quote; read() and the step below
            // both leave at_ on the quote, after the R.
            const bool raw = at_ > 0 && source_[at_ - 1] == 'R';
            bytes += raw ? rawText() : quoted();
            while (at_ < source_.size() &&
                   (std::isalnum(static_cast<unsigned char>(source_[at_])) || source_[at_] == '_'))
                ++at_; // a user-defined suffix such as _cp1251
            skipBlanksAndComments();
            // Stepping over R here keeps the check above working for a raw piece that follows an
            // ordinary one.
            if (startsWith("R\"")) ++at_;
            if (at_ >= source_.size() || source_[at_] != '"') break;
        }
        // Bytes that are not UTF-8 are a Windows-1251 text written as escapes when they hold
        // words; a byte-order mark or another run of raw bytes holds no blank.
        std::string text = bytes;
        // Invalid UTF-8 with no blank becomes an empty text, which has no Cyrillic, so the Russian
        // checks pass over it.
        if (!isValidUtf8(bytes))
            text = bytes.find(' ') != std::string::npos ? text::toUtf8(bytes) : std::string();
        return {text, name_ + ":" + std::to_string(line)};
    }

    // For R"x(ab)x" the delimiter is x and the end marker is )x", so the text is ab; the body's
    // escapes and quotes are kept as written.
    std::string rawText()
    {
        // R"delimiter( ... )delimiter"
        const std::size_t open = source_.find('(', at_);
        const std::string end = ")" + source_.substr(at_ + 1, open - at_ - 1) + "\"";
        const std::size_t close = source_.find(end, open);
        std::string text = source_.substr(open + 1, close - open - 1);
        at_ = close + end.size();
        return text;
    }

    // Returns the raw bytes of the content, unquoted and with escapes resolved. A backslash always
    // consumes two characters before the escape is decoded.
    std::string quoted()
    {
        std::string bytes;
        ++at_; // the opening quote
        while (at_ < source_.size() && source_[at_] != '"') {
            if (source_[at_] != '\\') {
                bytes += source_[at_++];
                continue;
            }
            const char kind = source_[at_ + 1];
            at_ += 2;
            switch (kind) {
            case 'n':
                bytes += '\n';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'r':
                bytes += '\r';
                break;
            // At most two hex digits are read, and digits tells how many, so "\xC0abc" takes C0
            // and leaves abc.
            case 'x': {
                std::size_t digits = 0;
                const int value = std::stoi(source_.substr(at_, 2), &digits, 16);
                bytes += static_cast<char>(value);
                at_ += digits;
                break;
            }
            default:
                if (kind >= '0' && kind <= '7') {
                    bytes += static_cast<char>(kind - '0');
                } else {
                    bytes += kind; // \" \' \\ \?
                }
            }
        }
        ++at_; // the closing quote
        return bytes;
    }

    // The whole file, with the cursor at_ moving through it; each reader makes one pass.
    std::string source_;
    std::string name_;
    std::size_t at_ = 0;
};

// The folders of the program: those CMake builds, less the tests, tools and packaging.
std::vector<Literal> programLiterals()
{
    // Only top-level folders with their own CMakeLists.txt count, and these names are excluded
    // even when they have one.
    static const std::set<std::string> notProgram = {"tests", "bench",     "fuzz",
                                                     "sim",   "packaging", "translations"};
    std::vector<fs::path> files;
    for (const auto& folder : fs::directory_iterator(kSources)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || !fs::exists(folder.path() / "CMakeLists.txt") ||
            notProgram.contains(name))
            continue;
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            const auto extension = file.path().extension();
            if (file.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back(file.path());
        }
    }
    // Sorted so that the literals, and the failures reported about them, come in a stable order.
    std::sort(files.begin(), files.end());

    std::vector<Literal> literals;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream whole;
        whole << in.rdbuf();
        // The location is relative to the source root, such as qtview/x.cpp, which the prefix
        // checks in the composed-text test rely on.
        auto found = LiteralReader(whole.str(), fs::relative(file, kSources).string()).read();
        literals.insert(literals.end(), found.begin(), found.end());
    }
    return literals;
}

// One message of a catalogue, with the context it sits in.
struct Entry
{
    std::string context;
    QString source;
    QString translation;
    // True only for a non-empty translation that has no type attribute.
    bool finished = false;
};

// EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
// returning void; an unreadable file yields no entries and one failure.
std::vector<Entry> catalogueEntries(const fs::path& catalogue)
{
    QFile file(QString::fromStdString(catalogue.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << catalogue;
    QXmlStreamReader xml(&file);
    std::vector<Entry> entries;
    std::string context;
    Entry entry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        // A context's name precedes its messages, so each message that follows inherits it.
        if (name == u"name") {
            context = xml.readElementText().toStdString();
        } else if (name == u"message") {
            // Reset at each message so that a source left over from the previous message is never
            // carried into the next.
            entry = Entry{context, {}, {}, false};
        } else if (name == u"source") {
            entry.source = xml.readElementText();
        } else if (name == u"translation") {
            const bool marked = xml.attributes().hasAttribute(QStringLiteral("type"));
            entry.translation = xml.readElementText();
            // Any type attribute, such as unfinished or vanished, marks the entry as not done even
            // when text is present.
            entry.finished = !marked && !entry.translation.isEmpty();
            entries.push_back(entry);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

// What to paste into the catalogue for a text it lacks.
std::string entryToAdd(const std::string& text)
{
    // Escaped so that <, > and & in the text paste into the XML as a valid source.
    QString escaped = QString::fromStdString(text).toHtmlEscaped();
    return "    <message>\n        <source>" + escaped.toStdString() +
           "</source>\n        <translation>...</translation>\n    </message>";
}

TEST(CatalogueTest, EveryRussianTextOfTheProgramHasAFinishedEntryInEveryCatalogue)
{
    const std::vector<Literal> literals = programLiterals();
    // A guard against a scan that found almost nothing, which would otherwise let every check
    // pass.
    ASSERT_GT(literals.size(), 100u);
    ASSERT_TRUE(fs::exists(kEnglish));
    for (const fs::path& catalogue : catalogues()) {
        SCOPED_TRACE(catalogue.filename().string());
        // A finished entry's source, and each line of one of several lines (the help panel's
        // topics are written line by line).
        std::set<QString> covered;
        for (const Entry& entry : catalogueEntries(catalogue)) {
            if (!entry.finished) continue;
            covered.insert(entry.source);
            for (const QString& line : entry.source.split(QLatin1Char('\n')))
                covered.insert(line);
        }
        // Counted per catalogue; zero would mean the scan no longer sees any Russian text.
        int russian = 0;
        for (const Literal& literal : literals) {
            if (!hasCyrillic(literal.text)) continue;
            ++russian;
            // Whole, or (a text that a message puts below other lines) line by line, as the
            // translation finds it.
            const QString text = QString::fromStdString(literal.text);
            const QStringList lines = text.split(QLatin1Char('\n'));
            // For example "Порт закрыт\n%1" passes when the whole text has a finished entry, or
            // when "Порт закрыт" does, since the line "%1" has no Cyrillic.
            EXPECT_TRUE(covered.contains(text) || std::all_of(lines.begin(), lines.end(),
                                                              [&](const QString& line) {
                                                                  return !hasCyrillic(line) ||
                                                                         covered.contains(line);
                                                              }))
                << literal.where << ": no finished entry for this text; add it to "
                << catalogue.filename() << " in the context it is shown in:\n"
                << entryToAdd(literal.text);
        }
        EXPECT_GT(russian, 0);
    }
}

TEST(CatalogueTest, EveryEntryIsATextTheProgramHasAndKeepsItsPlaceholders)
{
    // Includes literals without Cyrillic and empty texts, so an entry is judged only on whether
    // its source exists somewhere in the program.
    std::set<QString> texts; // each literal, and each line of one
    for (const Literal& literal : programLiterals()) {
        const QString text = QString::fromStdString(literal.text);
        texts.insert(text);
        for (const QString& line : text.split(QLatin1Char('\n')))
            texts.insert(line);
    }
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));

    for (const fs::path& catalogue : catalogues()) {
        for (const Entry& entry : catalogueEntries(catalogue)) {
            SCOPED_TRACE(catalogue.filename().string() + ", " + entry.context + ": " +
                         entry.source.toStdString());
            EXPECT_TRUE(entry.finished);
            // The whole text, or (a help topic) each of its lines.
            bool known = texts.contains(entry.source);
            if (!known) {
                const QStringList lines = entry.source.split(QLatin1Char('\n'));
                // A single-line source already failed the whole-text lookup, so only sources with
                // several lines get the line-by-line check.
                known = lines.size() > 1 &&
                        std::all_of(lines.begin(), lines.end(),
                                    [&](const QString& line) { return texts.contains(line); });
            }
            EXPECT_TRUE(known) << "the program no longer has this text";

            // Each %1 to %9 in the source must appear in the translation; a source with %1 and %2
            // fails if either one is missing.
            for (const auto& match : placeholder.globalMatch(entry.source))
                EXPECT_TRUE(entry.translation.contains(match.captured()))
                    << match.captured().toStdString();
        }
    }
}

TEST(CatalogueTest, TheEnglishCatalogueHoldsNoRussian)
{
    // Reads the English catalogue only, whatever other catalogues exist.
    for (const Entry& entry : catalogueEntries(kEnglish)) {
        SCOPED_TRACE(entry.source.toStdString());
        EXPECT_FALSE(hasCyrillic(entry.translation)) << entry.translation.toStdString();
    }
}

TEST(CatalogueTest, EveryTextTheProgramComposesIsMatchedByItsPattern)
{
    // The patterns are converted with toUtf8 so they compare with Literal::text, which is UTF-8.
    std::set<std::string> patterns;
    for (const ComposedText& composed : composedTexts())
        patterns.insert(text::toUtf8(composed.pattern));
    // Outside the front end and velmora-run (which fill their own patterns after finding them) a
    // text with a placeholder is composed by text::fill, and the translation must know its
    // pattern.
    for (const Literal& literal : programLiterals()) {
        // Only Russian literals containing %1 are checked, and those under these four folders are
        // skipped.
        if (!hasCyrillic(literal.text) || literal.text.find("%1") == std::string::npos ||
            literal.where.starts_with("qtview/") || literal.where.starts_with("session/") ||
            literal.where.starts_with("script/") || literal.where.starts_with("run/"))
            continue;
        EXPECT_TRUE(patterns.contains(literal.text))
            << literal.where << ": add this pattern to qtview/composed_texts.cpp";
    }
}

TEST(CatalogueTest, EachHelpTopicHasTwelveLinesInEveryCatalogue)
{
    for (const fs::path& catalogue : catalogues()) {
        for (const Entry& entry : catalogueEntries(catalogue)) {
            if (entry.context != contexts::kHelpPanel) continue;
            SCOPED_TRACE(catalogue.filename().string() + ": " + entry.source.toStdString());
            // Eleven newlines make twelve lines, and source and translation are held to this
            // separately.
            EXPECT_EQ(entry.source.count(QLatin1Char('\n')), 11);
            EXPECT_EQ(entry.translation.count(QLatin1Char('\n')), 11);
        }
    }
}

} // namespace
} // namespace velmora::qtview
