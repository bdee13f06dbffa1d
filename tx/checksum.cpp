/*
 * Computes the one-byte checksums that tail templates name and writes them into the tail as two
 * hex digits. ConvAddStr finds each template text, and CalcCsum maps it to its position in the
 * list. templateAt turns that position into a rule and a first byte, and evaluate runs the rule
 * over the bytes checksumInput takes from the command.
 */
#include "tx/checksum.h"

namespace velmora::tx {

namespace {

enum class Rule
{
    Sum,
    Xor,
    OnesComplementSum,
};

struct Template
{
    Rule rule;
    std::size_t firstByte;
};

// Positions run in rows of three for each rule: position 7 gives kRules[2], the ones' complement
// sum, starting at byte 1.
Template templateAt(std::size_t position)
{
    static constexpr Rule kRules[] = {Rule::Sum, Rule::Xor, Rule::OnesComplementSum};
    return {kRules[position / 3], position % 3};
}

std::optional<std::size_t> templatePosition(std::string_view text)
{
    for (std::size_t position = 0; position < kChecksumTemplates.size(); ++position) {
        if (kChecksumTemplates[position] == text) return position;
    }
    return std::nullopt;
}

std::uint8_t evaluate(Template rule, const std::vector<std::uint8_t>& input)
{
    std::uint8_t sum = 0;
    std::uint8_t exclusiveOr = 0;
    // A first byte at or past the input's end leaves both at 0, so a two-byte input with first
    // byte 2 gives Sum 0, Xor 0 and FF.
    for (std::size_t i = rule.firstByte; i < input.size(); ++i) {
        sum = static_cast<std::uint8_t>(sum + input[i]);
        exclusiveOr = static_cast<std::uint8_t>(exclusiveOr ^ input[i]);
    }
    switch (rule.rule) {
    case Rule::Sum:
        return sum;
    case Rule::Xor:
        return exclusiveOr;
    case Rule::OnesComplementSum:
        // The sum has already wrapped modulo 256: bytes 0x80 and 0x90 sum to 0x10, which gives
        // 0xEF.
        return static_cast<std::uint8_t>(0xFF - sum);
    }
    return 0;
}

std::string twoHexDigits(std::uint8_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

} // namespace

std::vector<std::uint8_t> checksumInput(std::string_view command, DisplayMode mode)
{
    std::vector<std::uint8_t> input;
    if (mode == DisplayMode::Ascii) {
        input.assign(command.begin(), command.end());
        return input;
    }
    // Steps of three skip the separator after each pair, so "1A 2B" gives the bytes 0x1A and 0x2B.
    for (std::size_t i = 0; i + 1 < command.size(); i += 3) {
        input.push_back(
            static_cast<std::uint8_t>(HexToInt(command[i]) * 16 + HexToInt(command[i + 1])));
    }
    return input;
}

std::optional<std::uint8_t> CalcCsum(std::string_view templateText, std::string_view command,
                                     DisplayMode mode)
{
    const std::optional<std::size_t> position = templatePosition(templateText);
    if (!position) return std::nullopt;
    return evaluate(templateAt(*position), checksumInput(command, mode));
}

std::string ConvAddStr(std::string_view tail, std::string_view command, DisplayMode mode)
{
    // A template runs from a '[' to the next ']' with no bracket between, so two occurrences
    // never overlap and one pass over the tail finds every one of them. Each value depends on
    // the command only, so the order of replacement does not matter.
    std::string expanded;
    expanded.reserve(tail.size());
    std::size_t i = 0;
    while (i < tail.size()) {
        bool replaced = false;
        if (tail[i] == '[') {
            for (std::string_view candidate : kChecksumTemplates) {
                if (tail.substr(i, candidate.size()) != candidate) continue;
                // The candidate came from kChecksumTemplates, so CalcCsum always finds it and the
                // dereference holds.
                expanded += twoHexDigits(*CalcCsum(candidate, command, mode));
                i += candidate.size();
                replaced = true;
                break;
            }
        }
        // Text that is no template, a lone '[' included, is copied one byte at a time.
        if (!replaced) expanded.push_back(tail[i++]);
    }
    return expanded;
}

} // namespace velmora::tx
