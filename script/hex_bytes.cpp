/*
 * Checks hexadecimal text and rewrites it in the window's form: separators are skipped, each pair
 * is upper-cased, and pairs are joined by one blank.
 */
#include "script/hex_bytes.h"

#include <cctype>

namespace velmora::script {

namespace {

bool separator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ':';
}

} // namespace

std::optional<std::string> windowHexText(std::string_view text, std::size_t& where)
{
    std::string pairs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        // Both characters of a pair must be hex digits. For "0G" the check fails at k = 1, so
        // where = 2, the column of G.
        for (std::size_t k = 0; k < 2; ++k) {
            if (i + k >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + k]))) {
                where = i + k + 1;
                return std::nullopt;
            }
        }
        if (!pairs.empty()) pairs += ' ';
        pairs += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        pairs += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        i += 2;
    }
    return pairs;
}

} // namespace velmora::script
