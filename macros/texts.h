#pragma once

#include "text/windows1251.h"

#include <string>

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

} // namespace velmora::macros
