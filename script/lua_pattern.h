#pragma once

#include "session/stream_search.h"

#include <string>

struct lua_State;

namespace velmora::script {

// A Lua pattern (string.find's own, plain text where it has no magic characters), searched by the
// script's own Lua. `^` anchors it at the first byte not consumed; `$` is the end of what has
// arrived so far. A pattern Lua finds malformed raises std::invalid_argument with Lua's words.
class LuaPattern : public session::Pattern
{
public:
    LuaPattern(lua_State* lua, std::string pattern);

    std::optional<session::PatternMatch> find(std::string_view text, bool atStreamStart) override;
    bool anchored() const override { return !pattern_.empty() && pattern_.front() == '^'; }

    const std::string& text() const { return pattern_; }

private:
    lua_State* lua_;
    std::string pattern_;
};

} // namespace velmora::script
