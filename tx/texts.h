#pragma once

#include "text/windows1251.h"

#include <cstddef>
#include <string>

namespace velmora::tx {

using namespace text::literals;

// The status line's note on a frame that did not leave whole.
inline std::string shortFrameNote(std::size_t sent, std::size_t size)
{
    return "Команда ушла не целиком: отправлено "_cp1251 + std::to_string(sent) + " из "_cp1251 +
           std::to_string(size) + " байт. Проверьте порт и кабель."_cp1251;
}

// Keys of the command line.
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

} // namespace velmora::tx
