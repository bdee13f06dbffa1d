#include "window/edit_help_cmd_window.h"

#include "text/windows1251.h"

#include <string>

namespace velmora::window {

using namespace text::literals;

namespace {

forms::Font pixels(int pixelHeight, bool bold)
{
    forms::Font font;
    font.pixelHeight = pixelHeight;
    font.bold = bold;
    return font;
}

} // namespace

// Controls are created in the order the focus travels with the Tab key.
TFormEditHelpCmd::TFormEditHelpCmd(forms::EventBoundary& boundary)
    : forms::Form(boundary, "FormEditHelpCmd"),
      Label1(place<forms::Label>(*this, "Label1", {0, 4, 150, 13}, "Имя команды"_cp1251)),
      Label2(place<forms::Label>(*this, "Label2", {0, 48, 150, 13}, "Командная строка"_cp1251)),
      Label3(place<forms::Label>(*this, "Label3", {0, 96, 150, 13}, "Описание команды"_cp1251)),
      helpBoxes(createHelpBoxes()),
      CmdName(place<forms::Edit>(*this, "CmdName", {0, 20, 361, 19}, "CmdName")),
      CmdData(place<forms::Edit>(*this, "CmdData", {0, 64, 361, 19}, "CmdData"))
{
    setBounds({0, 0, 384, 397});
    setCaption("Редактор макроса"_cp1251);
    setResizable(true);
    // Nothing follows the height, so the window keeps room for all twelve help lines; narrowed,
    // the boxes keep about thirty characters in sight.
    setMinimumSize(384 - 100, 397);

    CmdName.setTypingLimit(50);
    CmdName.setFont(pixels(11, true));
    CmdData.setTypingLimit(250);
}

std::array<forms::Edit*, 12> TFormEditHelpCmd::createHelpBoxes()
{
    std::array<forms::Edit*, 12> boxes{};
    for (int j = 1; j <= 12; ++j) {
        auto& box =
            place<forms::Edit>(*this, "Edit" + std::to_string(j), {0, 112 + 20 * (j - 1), 361, 22});
        box.setTypingLimit(50);
        box.setFont(pixels(13, true));
        boxes[static_cast<std::size_t>(j - 1)] = &box;
    }
    return boxes;
}

} // namespace velmora::window
