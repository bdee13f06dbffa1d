#pragma once

#include "session/stream_search.h"

#include <regex.h>
#include <string>

namespace velmora::session {

// A regular expression as `grep -E` reads it (POSIX extended, over bytes): line by line, so `^`
// and `$` match at the start and end of each line and `.` does not match a line end; the first
// byte not consumed counts as a line start. The answer a command-file line must get.
class RegexPattern : public Pattern
{
public:
    // Throws std::invalid_argument with the library's words when the expression is not valid.
    explicit RegexPattern(const std::string& expression);
    ~RegexPattern() override;
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;

    std::optional<PatternMatch> find(std::string_view text, bool atStreamStart) override;
    bool anchored() const override { return false; }

private:
    regex_t compiled_;
};

} // namespace velmora::session
