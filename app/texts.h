#pragma once

#include "text/windows1251.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::app {

using namespace text::literals;

inline constexpr int kLogLineLimit = 5000; // more lines than this and the log is emptied

// What a failed shutdown step lost, naming its file.
inline std::string macrosNotSaved(std::string_view file)
{
    return "Макросы не сохранены в "_cp1251 + std::string(file);
}
inline std::string macrosNotKept(std::string_view file)
{
    return "Несохранённые изменения макросов не записаны в "_cp1251 + std::string(file);
}
inline std::string historyNotSaved(std::string_view file)
{
    return "История команд не сохранена в "_cp1251 + std::string(file);
}
inline std::string logNotClosed(std::string_view file)
{
    return "Файл лога "_cp1251 + std::string(file) + " не дописан"_cp1251;
}
inline std::string settingsNotSaved(std::string_view file)
{
    return "Настройки не сохранены в "_cp1251 + std::string(file);
}

// One failed step: what was lost, then the runtime's own words for why.
inline std::string shutdownFailure(const std::string& whatWasLost, const std::string& why)
{
    return whatWasLost + ": " + why;
}

// Told when closing the window could not save everything; the window stays open.
inline std::string closeFailedMessage(const std::vector<std::string>& failures)
{
    std::string text;
    for (const std::string& failure : failures)
        text += failure + "\n";
    text += "\n"
            "Устраните причину (освободите место на диске, разрешите запись в папку, исправьте "
            "поле) и закройте окно снова. Если закрыть окно ещё раз, программа завершится, "
            "сохранив всё, что удастся."_cp1251;
    return text;
}

// Told (without a box) when the program, ended from outside, kept unsaved macro edits aside.
inline std::string macrosKeptAside(std::string_view file)
{
    return "Несохранённые изменения макросов записаны в "_cp1251 + std::string(file) +
           "; чтобы вернуть их, переименуйте этот файл в CmdConfig, пока программа закрыта."_cp1251;
}

} // namespace velmora::app
