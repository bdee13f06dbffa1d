#pragma once

#include "text/fill.h"
#include "text/windows1251.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::app {

using namespace text::literals;

inline constexpr int kLogLineLimit = 5000; // more lines than this and the log is emptied

// One failed shutdown step: what was lost, naming its file ("%1"), then the runtime's own words
// for why ("%2").
inline const std::string kMacrosNotSaved = "Макросы не сохранены в %1: %2"_cp1251;
inline const std::string kMacrosNotKept =
    "Несохранённые изменения макросов не записаны в %1: %2"_cp1251;
inline const std::string kHistoryNotSaved = "История команд не сохранена в %1: %2"_cp1251;
inline const std::string kLogNotClosed = "Файл лога %1 не дописан: %2"_cp1251;
inline const std::string kSettingsNotSaved = "Настройки не сохранены в %1: %2"_cp1251;

inline std::string shutdownFailure(const std::string& whatWasLost, std::string_view file,
                                   std::string_view why)
{
    return text::fill(whatWasLost, {file, why});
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

// Told as the window closes when another program saved or wrote into a state file since this
// window read it (a second Velmora in the same folder): "%1" the file, "%2" the name the other
// file was kept under.
inline const std::string kOtherFileKeptAtClose =
    "Файл %1 изменила другая программа после того, как Velmora его прочитала. Тот файл сохранён "
    "как %2, а в %1 записано то, что хранит это окно."_cp1251;
inline std::string otherFileKeptAtClose(std::string_view file, std::string_view keptAs)
{
    return text::fill(kOtherFileKeptAtClose, {file, keptAs});
}

// Told (without a box) when the program, ended from outside, kept unsaved macro edits aside.
inline const std::string kMacrosKeptAside =
    "Несохранённые изменения макросов записаны в %1; чтобы вернуть их, переименуйте этот файл в "
    "CmdConfig, пока программа закрыта."_cp1251;
inline std::string macrosKeptAside(std::string_view file)
{
    return text::fill(kMacrosKeptAside, {file});
}

} // namespace velmora::app
