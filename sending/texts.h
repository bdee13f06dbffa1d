#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::sending {

using namespace text::literals;

// Messages of the sending modes and command files.
inline const std::string kAllCommandsSent = "Все команды отправлены"_cp1251;
inline const std::string kBigFile = "Большой файл"_cp1251;

// The command-file button: load a file, or go back to the macro panel.
inline const std::string kFromFileCaption = "Из файла"_cp1251;
inline const std::string kBackCaption = "Назад"_cp1251;

// Keys of the period field.
inline constexpr char kBackspace = 8;

} // namespace velmora::sending
