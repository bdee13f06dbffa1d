#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::serial {

using namespace text::literals;

// Messages of the port list and the port link.
inline const std::string kChoosePort = "Выбери порт!"_cp1251;
inline const std::string kPortWillNotOpen =
    "Что-то не открывается порт. Программа может работать только с COM1..COM9."_cp1251;
inline const std::string kNoPortsFound = ":-(";
inline const std::string kRunAsAdministrator =
    "Запустите программу от имени администратора или выберите порт вручную"_cp1251;

} // namespace velmora::serial
