#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::forms {

using namespace text::literals;

// Shown when a handler ran out of memory: the handler has ended, the program goes on.
inline std::string outOfMemory()
{
    return "Недостаточно памяти: действие прервано. Закройте другие программы и повторите его."_cp1251;
}

} // namespace velmora::forms
