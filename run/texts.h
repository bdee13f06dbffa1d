/*
 * Holds velmora-run's command-line messages as Windows-1251 byte strings, made by the _cp1251
 * literal. Words::fill fills their %1 and %2 placeholders.
 */
#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::run {

using namespace text::literals;

// What velmora-run tells about its command line. "%1" stands for the option, "%2" for its value.
inline const std::string kUnknownOption = "неизвестный параметр %1"_cp1251;
inline const std::string kNeedsValue = "параметру %1 нужно значение"_cp1251;
inline const std::string kBadValue = "%1: неверное значение %2"_cp1251;
inline const std::string kNothingToRun =
    "нечего выполнять: укажите сценарий (ФАЙЛ.lua) или --port и --commands"_cp1251;
inline const std::string kPortWithoutCommands = "--port нужен вместе с --commands"_cp1251;
inline const std::string kCommandsWithoutPort = "--commands нужен вместе с --port"_cp1251;
inline const std::string kNotForScripts =
    "%1 относится к файлу команд; сценарий задаёт линию в open()"_cp1251;
// runRequest fills %1 with the parser's error and %2 with the expression; the option name is
// written into the text.
inline const std::string kBadExpression = "--expect %2: %1"_cp1251;
inline const std::string kTryHelp = "Подробнее: velmora-run --help"_cp1251;
// This one already carries the "velmora-run: " prefix that runRequest puts in front of the other
// messages.
inline const std::string kCannotAnswer = "velmora-run: не удалось записать ответ"_cp1251;

} // namespace velmora::run
