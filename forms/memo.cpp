/*
 * Keeps a memo's text as a vector of lines, with a parallel vector holding one encoding per line,
 * and reports each change to the front end. Code changes the text through append, clear and
 * setLines, while the user's edits arrive through userEditedText, which replaces the lines and
 * runs onChange. append tells the observer only where the new lines start, through linesAppended.
 * clear and setLines report Property::Lines, so the front end redraws the whole text only for
 * those.
 */
#include "forms/memo.h"

namespace velmora::forms {

Memo::Memo(Form& form, Control* parent, std::string name)
    : Memo(form, parent, ControlKind::Memo, std::move(name))
{
}

Memo::Memo(Form& form, Control* parent, ControlKind kind, std::string name)
    : Control(form, parent, kind, std::move(name))
{
    setColor(colors::kWindow);
}

LogMemo::LogMemo(Form& form, Control* parent, std::string name)
    : Memo(form, parent, ControlKind::LogMemo, std::move(name))
{
    // Read-only from the start, so userEditedText ignores every edit the user makes to a log.
    setReadOnly(true);
}

void Memo::append(std::string_view entry, LineEncoding encoding)
{
    // Index of the first line this entry adds, handed to the observer so it reads only the lines
    // from there on.
    const std::size_t first = lines_.size();
    for (;;) {
        // Splits only on CR LF pairs, so a lone CR or LF stays inside a line. For example,
        // "a\r\nb" gives "a" and "b", and "a\r\n" gives "a" and an empty last line.
        const std::size_t lineBreak = entry.find("\r\n");
        if (lineBreak == std::string_view::npos) break;
        lines_.emplace_back(entry.substr(0, lineBreak));
        entry.remove_prefix(lineBreak + 2);
    }
    lines_.emplace_back(entry);
    // Only the new slots take the given encoding, so earlier lines keep theirs; this relies on
    // both vectors having had the same length before.
    encodings_.resize(lines_.size(), encoding);
    if (observer() != nullptr) observer()->linesAppended(first);
}

void Memo::clear()
{
    // An empty memo reports nothing.
    if (lines_.empty()) return;
    lines_.clear();
    encodings_.clear();
    notify(Property::Lines);
}

void Memo::setLines(std::vector<std::string> lines, std::vector<LineEncoding> encodings)
{
    lines_ = std::move(lines);
    encodings_ = std::move(encodings);
    // Pads missing encodings with Windows-1251 or drops extra ones, so the two vectors keep the
    // same length.
    encodings_.resize(lines_.size(), LineEncoding::Windows1251);
    notify(Property::Lines);
}

std::string Memo::joinedText() const
{
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        // The last line also ends in CR LF, and an empty memo gives an empty string.
        text += "\r\n";
    }
    return text;
}

void Memo::setReadOnly(bool readOnly)
{
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    notify(Property::ReadOnly);
}

void Memo::userEditedText(std::string_view text)
{
    if (readOnly_) return;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives no lines, and a final LF adds no empty line because the loop stops at the
    // end. A CR before each LF is dropped, so "a\r\nb\n" gives "a" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    lines_ = std::move(lines); // the widget already shows the user's text
    // What the user edits is the program's text: the front end hands it over as Windows-1251.
    encodings_.assign(lines_.size(), LineEncoding::Windows1251);
    // Runs only for the user's edits; append, clear and setLines never call it.
    if (onChange) onChange();
}

} // namespace velmora::forms
