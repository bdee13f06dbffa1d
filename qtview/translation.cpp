/*
 * Looks up translations for the program's texts in a Qt catalogue. A text is tried whole, then as
 * a filled-in pattern whose placeholders take pieces of the text. A text of several lines that
 * fails both tries is then tried line by line the same way. Patterns are built from
 * composedTexts() when a catalogue loads, keeping only those the catalogue translates and that
 * hold a placeholder. Without a catalogue, texts come back only converted.
 */
#include "qtview/translation.h"

#include "platform/user_language.h"
#include "qtview/composed_texts.h"
#include "qtview/convert.h"

#include <QDir>
#include <QStringList>
#include <QTranslator>
#include <filesystem>
#include <set>
#include <system_error>

namespace velmora::qtview {

namespace {

constexpr int kMostPieces = 9; // "%1" .. "%9"

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

int placeholderAt(const QString& text, qsizetype at)
{
    // Returns 0 for "%1" up to 8 for "%9". A '%' at the very end, or followed by anything other
    // than 1 to 9, counts as plain text.
    if (text[at] != u'%' || at + 1 >= text.size()) return -1;
    const QChar digit = text[at + 1];
    return digit >= u'1' && digit <= u'9' ? digit.unicode() - u'1' : -1;
}

// The pattern with each "%n" replaced by its piece.
QString filled(const QString& pattern, const std::vector<QString>& pieces)
{
    QString result;
    result.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int number = placeholderAt(pattern, i);
        if (number >= 0) {
            // pieces has room for all nine numbers, so a number the matched text did not supply
            // fills in as an empty string.
            result += pieces[static_cast<std::size_t>(number)];
            // Skips the digit that follows the '%'.
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

const QString kCataloguePrefix = QStringLiteral("velmora_");
const QString kCatalogueSuffix = QStringLiteral(".qm");

} // namespace

// A source pattern cut at its placeholders: literals[0] %numbers[0] literals[1] ... literals[n].
struct Translation::Pattern
{
    // For "Port %1 at %2 baud" the literals are "Port ", " at " and " baud", and the numbers are 0
    // and 1.
    QStringList literals;
    std::vector<int> numbers;
    QString translated;

    // Whether the text was made from this pattern; if so, its pieces are in `pieces`.
    bool match(const QString& text, std::vector<QString>& pieces) const
    {
        const QString& first = literals.front();
        const QString& last = literals.back();
        // The text must start and end with the outer literals and be long enough that the two do
        // not overlap.
        if (text.size() < first.size() + last.size() || !text.startsWith(first) ||
            !text.endsWith(last))
            return false;
        const qsizetype end = text.size() - last.size();
        qsizetype at = first.size();
        std::vector<bool> seen(kMostPieces, false);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const bool lastSlot = i + 1 == numbers.size();
            // Each piece ends at the next literal's first occurrence after it, and the last piece
            // ends where the final literal begins. "Port COM1 at 9600 baud" gives at 5, next 9,
            // piece "COM1"; then at 13, end 17, piece "9600".
            const qsizetype next =
                lastSlot ? end : text.indexOf(literals[static_cast<qsizetype>(i + 1)], at);
            // A literal found only inside the closing literal means the text does not match.
            if (next < 0 || next > end) return false;
            const QString piece = text.mid(at, next - at);
            // A piece is a name, a number or a reason on one line: a longer text is a message
            // of several lines, found line by line.
            if (piece.contains(u'\n')) return false;
            const auto slot = static_cast<std::size_t>(numbers[i]);
            if (seen[slot] && pieces[slot] != piece) return false; // "%1" twice, two names
            pieces[slot] = piece;
            seen[slot] = true;
            at = next + literals[static_cast<qsizetype>(i + 1)].size();
        }
        return true;
    }
};

Translation::Translation() = default;
Translation::~Translation() = default;
Translation::Translation(const Translation&) = default;
Translation& Translation::operator=(const Translation&) = default;

Translation::Translation(const QString& catalogueFile)
{
    auto catalogue = std::make_shared<QTranslator>();
    // An unreadable or empty catalogue leaves catalogue_ null, so this Translation behaves as
    // untranslated.
    if (!catalogue->load(catalogueFile) || catalogue->isEmpty()) return;
    catalogue_ = std::move(catalogue);
    compilePatterns();
}

void Translation::compilePatterns()
{
    for (const ComposedText& composed : composedTexts()) {
        const QString source = toQt(composed.pattern);
        Pattern pattern;
        pattern.translated = entry(composed.context, source);
        // Patterns that the catalogue does not translate are skipped.
        if (pattern.translated.isNull()) continue;
        QString literal;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const int number = placeholderAt(source, i);
            if (number >= 0) {
                pattern.literals.append(literal);
                pattern.numbers.push_back(number);
                literal.clear();
                ++i;
            } else {
                literal += source[i];
            }
        }
        pattern.literals.append(literal);
        // A text without placeholders is found whole by entry(), so only patterns holding at least
        // one placeholder are kept.
        if (!pattern.numbers.empty()) patterns_[composed.context].push_back(std::move(pattern));
    }
}

const Translation& Translation::untranslated()
{
    // One shared empty instance, so a reference to it, such as QtDialogs' default argument, stays
    // valid for the whole run.
    static const Translation none;
    return none;
}

std::vector<QString> Translation::catalogueFolders()
{
    std::error_code error;
    // The program's own path comes from the process link; if it cannot be resolved, no folder is
    // searched.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error) return {};
    const QString folder = QString::fromStdString(program.parent_path().string());
    // The folder beside the program comes first, then the share folder one level up.
    return {QDir::cleanPath(folder + QStringLiteral("/translations")),
            QDir::cleanPath(folder + QStringLiteral("/../share/velmora/translations"))};
}

Translation Translation::forUser()
{
    // Each language's catalogue from the first folder that has one.
    std::map<std::string, QString> files;
    for (const QString& folder : catalogueFolders()) {
        const QStringList names = QDir(folder).entryList(
            {kCataloguePrefix + QLatin1Char('*') + kCatalogueSuffix}, QDir::Files);
        for (const QString& name : names) {
            const QString language =
                name.mid(kCataloguePrefix.size(),
                         name.size() - kCataloguePrefix.size() - kCatalogueSuffix.size());
            // emplace keeps the first file found for each language, so the folder beside the
            // program wins over the share folder.
            files.emplace(language.toStdString(), folder + QLatin1Char('/') + name);
        }
    }
    std::set<std::string> languages;
    for (const auto& [language, file] : files)
        languages.insert(language);
    const std::string chosen = chooseLanguage(localeEnvironment(), languages);
    // When no language fits the user's locale, the result is untranslated.
    if (chosen.empty()) return Translation();
    return Translation(files.at(chosen));
}

QString Translation::entry(const char* context, const QString& source) const
{
    if (catalogue_ == nullptr) return {};
    return catalogue_->translate(context, source.toUtf8().constData());
}

QString Translation::text(const char* context, std::string_view windows1251) const
{
    // Only a text holding a byte of 0x80 or above is looked up; pure ASCII is converted and
    // returned as it is.
    if (catalogue_ == nullptr || isAscii(windows1251)) return toQt(windows1251);
    return lineOrWhole(context, toQt(windows1251));
}

QString Translation::text(const char* context, const QString& source) const
{
    const QString found = entry(context, source);
    // A null result means the catalogue has no entry, and the source itself is returned.
    return found.isNull() ? source : found;
}

QString Translation::lineOrWhole(const char* context, const QString& text) const
{
    QString found = entry(context, text);
    // The whole text is tried first, exactly and then by pattern; only when both fail is a
    // multi-line text split into lines.
    if (found.isNull()) found = byPattern(context, text);
    if (!found.isNull()) return found;
    if (!text.contains(u'\n')) return text;

    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        found = entry(context, line);
        if (found.isNull()) found = byPattern(context, line);
        // A line without a translation stays as it is, so a message can come out partly
        // translated.
        if (!found.isNull()) line = found;
    }
    return lines.join(u'\n');
}

QString Translation::byPattern(const char* context, const QString& text) const
{
    const auto patterns = patterns_.find(context);
    if (patterns == patterns_.end()) return {};
    for (const Pattern& pattern : patterns->second) {
        std::vector<QString> pieces(kMostPieces);
        // The first pattern that matches wins, in the order composedTexts() lists them for this
        // context.
        if (pattern.match(text, pieces)) return filled(pattern.translated, pieces);
    }
    return {};
}

} // namespace velmora::qtview
