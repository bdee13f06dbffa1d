#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::session {

using namespace text::literals;

// What a run tells about its ports and its command files. "%1".."%4" stand for the pieces.
inline const std::string kPortWouldNotOpen = "порт %1 не открылся: %2"_cp1251;
inline const std::string kSystemRefused = "система не дала его открыть"_cp1251;
inline const std::string kLogNotCreated = "не удалось создать журнал %1: %2"_cp1251;
inline const std::string kPortLost = "порт %1 потерян и не вернулся за %2 мс"_cp1251;
inline const std::string kRunTimedOut = "время прогона вышло (--timeout %1 с)"_cp1251;
inline const std::string kInterrupted = "прогон прерван сигналом %1"_cp1251;

// The line on standard error when a run fails: the reason, then what came last and where the log
// is.
inline const std::string kLastReceived = "последние принятые байты с %1 (%2): \"%3\""_cp1251;
inline const std::string kNothingReceived = "с %1 ничего не принято"_cp1251;
inline const std::string kLogIn = "журнал: %1"_cp1251;
inline const std::string kNoLog = "журнал не вёлся (его ведёт --log ФАЙЛ)"_cp1251;

// A command file's lines as test cases.
inline const std::string kLineTest = "строка %1: %2"_cp1251;
inline const std::string kNoAnswer = "нет ответа за %1 мс"_cp1251;
inline const std::string kNoMatchingAnswer = "нет ответа, совпадающего с %1, за %2 мс"_cp1251;
inline const std::string kLinesFailed = "не прошли строки файла команд: %1 из %2"_cp1251;
inline const std::string kFileUnreadable = "не удалось прочитать файл команд %1: %2"_cp1251;
// "%1" the character, "%2" the line's number, "%3" the file.
inline const std::string kLineNotInWindows1251 =
    "символ «%1» в строке %2 файла %3 нельзя отправить в кодировке windows-1251 (--encoding "
    "utf-8 отправит его в UTF-8)"_cp1251;
inline const std::string kLineNotUtf8 =
    "в строке %2 файла %3 есть байт «%1», который не является символом UTF-8 (--encoding "
    "windows-1251 отправит его как есть)"_cp1251;
inline const std::string kNotWritten = "не удалось записать %1: %2"_cp1251;
inline const std::string kNotAllWritten =
    "не всё удалось записать (что именно - в сообщениях выше)"_cp1251;

} // namespace velmora::session
