/*
 * Windows-1251 texts of a script run: what it reports of a wait that ran out, a failed assert,
 * failed tests and exit(), and what it tells a script of a call it got wrong. The _cp1251 literal
 * turns each source text into the Windows-1251 bytes the program keeps its texts in.
 */
#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::script {

using namespace text::literals;

// What a script's run tells. "%1".."%3" stand for the pieces.
inline const std::string kExpectTimedOut = "за %1 мс не пришло %2 с %3"_cp1251;
inline const std::string kLineTimedOut = "за %1 мс не пришла строка с %2"_cp1251;
inline const std::string kPacketTimedOut = "за %1 мс не пришёл пакет с %2"_cp1251;
inline const std::string kAssertionFailed = "проверка не прошла"_cp1251;
// %1 is the count of failed tests, %2 the count of all tests, %3 the first that failed.
inline const std::string kTestsFailed = "не прошли случаи: %1 из %2, первый: %3"_cp1251;
inline const std::string kScriptTest = "сценарий %1"_cp1251;
inline const std::string kExitCalled = "сценарий вызвал exit(%1)"_cp1251;

// What a script is told of a call it got wrong.
inline const std::string kUnknownOpenOption = "open: неизвестный параметр %1"_cp1251;
inline const std::string kBadOpenValue = "open: неверное значение %1 = %2"_cp1251;
// %1 is the verb that took the hex text, %2 where the bad byte stands in it.
inline const std::string kBadHex = "%1: не шестнадцатеричный байт в позиции %2"_cp1251;
inline const std::string kBadFrameKind =
    "send_frame: вид кадра %1 - ни \"text\", ни \"hex\""_cp1251;
inline const std::string kBadPattern = "expect: неверный образец: %1"_cp1251;
inline const std::string kNoPatterns = "expect: нужен образец или таблица образцов"_cp1251;
inline const std::string kPortClosed = "%1: порт %2 закрыт"_cp1251;
inline const std::string kUnknownLine = "set: неизвестная линия %1 (есть dtr и rts)"_cp1251;

} // namespace velmora::script
