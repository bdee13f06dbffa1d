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

// The tool-tip line that shows the bytes of the next send.
inline const std::string kPreviewEmptyCommand = "Пустая команда не отправляется"_cp1251;
inline std::string previewLine(const std::string& hexBytes, std::size_t size)
{
    return "На линию: "_cp1251 + hexBytes + " (байт: "_cp1251 + std::to_string(size) + ")";
}

// Keys of the command line and the tail line.
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr int kArrowDown = 40; // the virtual key code of a released arrow-down key

} // namespace velmora::tx
