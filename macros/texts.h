#pragma once

#include "text/fill.h"
#include "text/windows1251.h"

#include <string>
#include <string_view>

namespace velmora::macros {

using namespace text::literals;

// Shown once at start-up when "CmdConfig" is missing, short or damaged, before it is rebuilt.
inline std::string configProblem()
{
    return "Проблема с файлом конфигурации, он будет перезаписан"_cp1251;
}

// Asked when the window closes with macro edits that were never saved (two blanks, as ever).
inline std::string saveMacroChanges()
{
    return "Сохранить изменения  макросов?"_cp1251;
}

// The editor button's two captions.
inline std::string editorCaption()
{
    return "Редактор"_cp1251;
}
inline std::string backCaption()
{
    return "Назад"_cp1251;
}

// Told after a save that found another program's file where the loaded one was (a second
// Velmora saved, a backup was copied over it): "%1" the file, "%2" the name it was kept under.
inline const std::string kOtherFileKept =
    "Файл %1 изменила другая программа после того, как Velmora его прочитала. Тот файл сохранён "
    "как %2, а ваши списки макросов записаны в %1."_cp1251;
// The line after it when lists could no longer be read from the loaded file; "%1" their numbers.
inline const std::string kListsSavedEmpty =
    "Списки %1 вы в этот раз не открывали, а прочитать их из прежнего файла было уже нельзя: "
    "они записаны пустыми (их версии из другого файла остались в нём)."_cp1251;

// Told after a save that could not read lists from the loaded file (a disk error): "%1" their
// numbers, "%2" the file.
inline const std::string kListsUnreadableAtSave =
    "Списки %1 не прочитаны из файла %2 (ошибка чтения) и записаны пустыми; прежний файл "
    "сохранён как %2.bak."_cp1251;

// Told at once when a list's macros could not be read as it was first shown: "%1" the list's
// name, "%2" the file.
inline const std::string kListChangedOnDisk =
    "Список макросов «%1» не прочитан: файл %2 изменила другая программа после того, как Velmora "
    "его прочитала. Список оставлен пустым; прежде чем записать макросы, программа сохранит тот "
    "файл под другим именем."_cp1251;
inline const std::string kListUnreadable =
    "Список макросов «%1» не прочитан из файла %2: ошибка чтения. Список оставлен пустым; прежде "
    "чем записать макросы, программа сохранит этот файл как %2.bak."_cp1251;

// Told once at start-up when unsaved lists of an earlier run are waiting: "%1" the file.
inline const std::string kUnsavedFromEarlierRun =
    "Несохранённые изменения макросов из прошлого запуска лежат в файле %1. Чтобы вернуть их, "
    "закройте программу и переименуйте этот файл в CmdConfig."_cp1251;

} // namespace velmora::macros
