#include "plot/line_parser.h"

#include <algorithm>

namespace velmora::plot {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDelimiter(char c)
{
    return c == ',' || c == ';';
}

bool isSeparator(char c)
{
    return isBlank(c) || isDelimiter(c);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || byte >= 0x80;
}

// What may follow a number in its field as its unit: no digit, no colon or equals sign
// ("23.5C", "41%", "12ms"; not "3V3", "1.5.3", "0x1F").
bool isUnit(std::string_view rest)
{
    return std::none_of(rest.begin(), rest.end(),
                        [](char c) { return isDigit(c) || c == ':' || c == '='; });
}

// The number a field holds, its unit aside.
std::optional<PrintedNumber> numberIn(std::string_view field)
{
    if (auto whole = readNumber(field)) return whole;
    const std::size_t length = numberLength(field);
    if (length == 0 || !isUnit(field.substr(length))) return std::nullopt;
    return readNumber(field.substr(0, length));
}

// A word that may name a column: not a sentence's end ("Booting...", "Ready!").
bool isName(std::string_view field)
{
    return !field.empty() && startsName(field.front()) &&
           field.find_first_of(":=") == std::string_view::npos &&
           std::string_view(".!?").find(field.back()) == std::string_view::npos;
}

} // namespace

void LineParser::splitFields(std::string_view line)
{
    // Each field with its column: blanks alone move one column on, every comma or semicolon
    // does, so that an empty field between two of them keeps its place.
    fields_.clear();
    std::size_t column = 0;
    std::size_t delimiters = 0;
    bool first = true;
    for (std::size_t at = 0; at < line.size();) {
        if (isSeparator(line[at])) {
            if (isDelimiter(line[at])) ++delimiters;
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && !isSeparator(line[at]))
            ++at;
        column += first ? delimiters : std::max<std::size_t>(delimiters, 1);
        fields_.push_back({line.substr(start, at - start), column});
        first = false;
        delimiters = 0;
    }
}

LineParser::Outcome LineParser::parse(std::string_view line)
{
    values_.clear();
    if (!prefix_.empty() && !line.starts_with(prefix_)) return Outcome::Skipped;
    splitFields(line);
    if (fields_.empty()) return Outcome::Blank;

    // Columns count the numbers and the empty fields, not the words around them: in
    // "T: 23.5 41" the 41 is the second column.
    std::size_t column = 0;
    std::size_t lastFieldColumn = 0;
    std::string_view pendingName; // "name:" or "name =" waits for its number
    std::string_view word;        // the field before, when it was a word
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::string_view field = fields_[i].text;
        const std::size_t gap =
            i == 0 ? fields_[i].column : fields_[i].column - lastFieldColumn - 1;
        lastFieldColumn = fields_[i].column;
        column += gap;

        // A time of day ("12:30") is no name and its number.
        const std::size_t mark = field.find_first_of(":=");
        if (mark != std::string_view::npos && (mark == 0 || startsName(field.front()))) {
            const std::string_view name = mark == 0 ? word : field.substr(0, mark);
            const std::string_view rest = field.substr(mark + 1);
            word = {};
            if (rest.empty()) {
                pendingName = name;
                continue;
            }
            pendingName = {};
            if (const auto number = numberIn(rest)) values_.push_back({name, column++, *number});
            continue;
        }
        if (const auto number = numberIn(field)) {
            values_.push_back({pendingName, column++, *number});
            pendingName = {};
            word = {};
            continue;
        }
        pendingName = {};
        word = field;
    }

    if (values_.empty()) {
        // A line of names alone may head the columns that follow.
        if (std::all_of(fields_.begin(), fields_.end(),
                        [](const Field& f) { return isName(f.text); })) {
            candidate_.assign(fields_.back().column + 1, std::string());
            for (const Field& f : fields_)
                candidate_[f.column] = std::string(f.text);
        }
        return Outcome::Skipped;
    }

    if (!candidate_.empty()) {
        const bool unnamed = std::any_of(values_.begin(), values_.end(),
                                         [](const LineValue& v) { return v.name.empty(); });
        if (unnamed && candidate_.size() == column) header_ = std::move(candidate_);
        candidate_.clear();
    }
    for (LineValue& value : values_) {
        if (value.name.empty() && value.column < header_.size()) value.name = header_[value.column];
    }
    return Outcome::Values;
}

void LineParser::reset()
{
    candidate_.clear();
    header_.clear();
}

} // namespace velmora::plot
