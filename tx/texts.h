#pragma once

#include "text/fill.h"
#include "text/windows1251.h"

#include <cstddef>
#include <string>

namespace velmora::tx {

using namespace text::literals;

// Fills a text's %1 with the bytes of a frame that left and its %2 with the frame's size.
inline std::string sentOfSize(const std::string& pattern, std::size_t sent, std::size_t size)
{
    return text::fill(pattern, {std::to_string(sent), std::to_string(size)});
}

// The status line's note on a frame that did not leave whole.
inline const std::string kShortFrameNote =
    "Команда ушла не целиком: отправлено %1 из %2 байт. Проверьте порт и кабель."_cp1251;
inline std::string shortFrameNote(std::size_t sent, std::size_t size)
{
    return sentOfSize(kShortFrameNote, sent, size);
}

// The status line's note while a long frame is leaving, and after the user stopped it by
// disconnecting.
inline const std::string kFrameProgressNote = "Команда отправляется: %1 из %2 байт"_cp1251;
inline std::string frameProgressNote(std::size_t sent, std::size_t size)
{
    return sentOfSize(kFrameProgressNote, sent, size);
}
inline const std::string kStoppedFrameNote =
    "Отправка остановлена: отправлено %1 из %2 байт."_cp1251;
inline std::string stoppedFrameNote(std::size_t sent, std::size_t size)
{
    return sentOfSize(kStoppedFrameNote, sent, size);
}
// The log's line under a frame that did not leave whole: where it was cut.
inline const std::string kCutFrameLogLine = "[команда прервана: отправлено %1 из %2 байт]"_cp1251;
inline std::string cutFrameLogLine(std::size_t sent, std::size_t size)
{
    return sentOfSize(kCutFrameLogLine, sent, size);
}

// The tool-tip line that shows the bytes of the next send.
inline const std::string kPreviewEmptyCommand = "Пустая команда не отправляется"_cp1251;
inline const std::string kPreviewLine = "На линию: %1 (байт: %2)"_cp1251;
inline std::string previewLine(const std::string& hexBytes, std::size_t size)
{
    return text::fill(kPreviewLine, {hexBytes, std::to_string(size)});
}

// Told when the line's encoding cannot carry a character of what is to be sent; "%1" the
// character. The send is refused and the field keeps it.
inline const std::string kNotInWindows1251 =
    "Символ «%1» нельзя отправить в кодировке Windows-1251. Выберите кодировку UTF-8 в окне "
    "«Линия порта» (Ctrl+Shift+P) или уберите этот символ из команды."_cp1251;
inline const std::string kNotUtf8 =
    "В команде есть байт «%1», который не является символом UTF-8. Уберите его из команды или "
    "выберите кодировку Windows-1251 в окне «Линия порта» (Ctrl+Shift+P)."_cp1251;
// The tool-tip line instead of the bytes, for the same.
inline const std::string kPreviewNotSent = "Не отправится: символа «%1» нет в кодировке %2"_cp1251;

// Keys of the command line and the tail line.
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr int kArrowDown = 40; // the virtual key code of a released arrow-down key

} // namespace velmora::tx
