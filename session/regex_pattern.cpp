/*
 * Compiles a POSIX extended expression once, with REG_NEWLINE so that `^`, `$` and `.` work line
 * by line, and frees it with the object. find runs it over a byte range bounded by REG_STARTEND
 * and returns the match's offsets in that text, with one capture per group.
 */
#include "session/regex_pattern.h"

#include <stdexcept>
#include <vector>

namespace velmora::session {

RegexPattern::RegexPattern(const std::string& expression)
{
    const int error = ::regcomp(&compiled_, expression.c_str(), REG_EXTENDED | REG_NEWLINE);
    if (error != 0) {
        char words[256];
        ::regerror(error, &compiled_, words, sizeof words);
        // regerror cuts its words to fit the 256-byte buffer.
        throw std::invalid_argument(words);
    }
}

RegexPattern::~RegexPattern()
{
    ::regfree(&compiled_);
}

std::optional<PatternMatch> RegexPattern::find(std::string_view text, bool atStreamStart)
{
    // REG_STARTEND bounds the text by the first match slot, so bytes of any value, NUL too, are
    // searched and nothing needs a terminator.
    std::vector<regmatch_t> slots(compiled_.re_nsub + 1);
    slots[0].rm_so = 0;
    slots[0].rm_eo = static_cast<regoff_t>(text.size());
    // REG_NOTBOL stops `^` matching at the text's first byte when that byte is not the stream's
    // start; with REG_NEWLINE it still matches after any line feed inside the text.
    const int flags = REG_STARTEND | (atStreamStart ? 0 : REG_NOTBOL);
    if (::regexec(&compiled_, text.data(), slots.size(), slots.data(), flags) != 0)
        return std::nullopt;
    PatternMatch match{.start = static_cast<std::size_t>(slots[0].rm_so),
                       .end = static_cast<std::size_t>(slots[0].rm_eo),
                       .captures = {}};
    for (std::size_t i = 1; i < slots.size(); ++i) {
        // A group that took no part has rm_so -1; an empty capture keeps every capture at its
        // group's index.
        if (slots[i].rm_so < 0) {
            match.captures.emplace_back();
            continue;
        }
        match.captures.emplace_back(
            text.substr(static_cast<std::size_t>(slots[i].rm_so),
                        static_cast<std::size_t>(slots[i].rm_eo - slots[i].rm_so)));
    }
    return match;
}

} // namespace velmora::session
