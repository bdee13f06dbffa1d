#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::sending {

using namespace text::literals;

// Messages of the sending modes and command files.
inline const std::string kAllCommandsSent = "Все команды отправлены"_cp1251;

} // namespace velmora::sending
