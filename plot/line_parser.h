#pragma once

#include "plot/number_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::plot {

// One number of a line: the name it was given ("t" in "t=1.5", "Temperature" in
// "Temperature: 23.64", a header's name for its column) or none, and its column among the
// line's fields.
struct LineValue
{
    std::string_view name; // empty: the column's number names it
    std::size_t column = 0;
    PrintedNumber number;
};

// Reads lines as people print numbers:
//  - fields separated by blanks, tabs, commas or semicolons; an empty field between two commas
//    or semicolons keeps its column ("1,,3" has nothing in column 2);
//  - a number may carry a sign, decimals, an exponent and a unit after it ("23.5C", "41%");
//  - "name:value" and "name=value", with or without blanks around the colon or the equals sign;
//  - a line of names alone ("time,voltage,current") names the columns of the line after it when
//    that line has as many columns and unnamed numbers among them, and goes on naming them until
//    another such line comes; a word that ends a sentence ("Booting...") names nothing;
//  - with a prefix set, only the lines that begin with it.
// A line with no number is skipped; so is one that the prefix leaves out.
class LineParser
{
public:
    enum class Outcome
    {
        Values,  // values() holds the line's numbers
        Skipped, // no number in it (a line of names among them), or not the prefix's
        Blank,   // nothing but blanks: neither data nor worth counting
    };

    Outcome parse(std::string_view line);

    // The numbers of the last line parsed; their names point into that line or the header,
    // valid until the next parse.
    const std::vector<LineValue>& values() const { return values_; }

    void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    const std::string& prefix() const { return prefix_; }

    // Forgets the header (the capture starts again).
    void reset();

private:
    struct Field
    {
        std::string_view text;
        std::size_t column;
    };
    void splitFields(std::string_view line);
    bool isHeader() const;
    void nameColumnsFromHeader();

    std::string prefix_;
    std::vector<Field> fields_;
    std::vector<LineValue> values_;
    std::vector<std::string> candidate_; // the last line of names, not yet matched
    std::vector<std::string> header_;    // the names in force
};

} // namespace velmora::plot
