/*
 * Finds a Lua pattern in text by calling the Lua state's string.find and turning its results into
 * a PatternMatch. pushFind caches the function in the registry and leaves it on the stack. find
 * calls it with the text and the pattern, then restores the stack height it found on entry, on
 * success and on error alike.
 */
#include "script/lua_pattern.h"

#include <lua.hpp>

#include <stdexcept>

namespace velmora::script {

namespace {

// string.find, fetched once and kept where the script cannot replace it.
constexpr const char* kFind = "velmora.string.find";

void pushFind(lua_State* lua)
{
    // lua_getfield pushes nil when the key is absent, hence the pop before the library is loaded.
    if (lua_getfield(lua, LUA_REGISTRYINDEX, kFind) != LUA_TNIL) return;
    lua_pop(lua, 1);
    luaL_requiref(lua, LUA_STRLIBNAME, luaopen_string, 0);
    lua_getfield(lua, -1, "find");
    lua_remove(lua, -2);
    lua_pushvalue(lua, -1);
    lua_setfield(lua, LUA_REGISTRYINDEX, kFind);
}

} // namespace

LuaPattern::LuaPattern(lua_State* lua, std::string pattern)
    : lua_(lua), pattern_(std::move(pattern))
{
}

std::optional<session::PatternMatch> LuaPattern::find(std::string_view text, bool atStreamStart)
{
    // An anchored pattern can only match at the stream's start, so Lua is not called anywhere
    // else.
    if (anchored() && !atStreamStart) return std::nullopt;
    const int top = lua_gettop(lua_);
    pushFind(lua_);
    lua_pushlstring(lua_, text.data(), text.size());
    lua_pushlstring(lua_, pattern_.data(), pattern_.size());
    if (lua_pcall(lua_, 2, LUA_MULTRET, 0) != LUA_OK) {
        std::string words = lua_tostring(lua_, -1) != nullptr ? lua_tostring(lua_, -1) : "?";
        lua_settop(lua_, top);
        throw std::invalid_argument(words);
    }
    std::optional<session::PatternMatch> match;
    // string.find gives nil when nothing matches. Otherwise start and end are 1-based and
    // inclusive: "b" in "abc" gives 2,2, which becomes start 1 and end 2, just past the match.
    if (!lua_isnil(lua_, top + 1)) {
        match = session::PatternMatch{
            .start = static_cast<std::size_t>(lua_tointeger(lua_, top + 1) - 1),
            .end = static_cast<std::size_t>(lua_tointeger(lua_, top + 2)),
            .captures = {}};
        // Captures follow from top + 3. luaL_tolstring turns position captures, which are numbers,
        // into text and pushes a copy, which is popped after use.
        for (int i = top + 3; i <= lua_gettop(lua_); ++i) {
            std::size_t size = 0;
            const char* capture = luaL_tolstring(lua_, i, &size);
            match->captures.emplace_back(capture, size);
            lua_pop(lua_, 1);
        }
    }
    lua_settop(lua_, top);
    return match;
}

} // namespace velmora::script
