#pragma once

#include "forms/edit.h"
#include "forms/form.h"
#include "forms/simple_controls.h"

#include <array>

namespace velmora::window {

// The macro help editor: one macro's name, command and twelve help lines, shown modally from
// the editor mode. Resizable; the boxes follow its width. The tab order runs through the help
// lines first, then the name and the command.
class TFormEditHelpCmd : public forms::Form
{
public:
    explicit TFormEditHelpCmd(forms::EventBoundary& boundary);

    forms::Label& Label1;
    forms::Label& Label2;
    forms::Label& Label3;
    std::array<forms::Edit*, 12> helpBoxes; // Edit1..Edit12
    forms::Edit& CmdName;
    forms::Edit& CmdData;

private:
    std::array<forms::Edit*, 12> createHelpBoxes();
};

} // namespace velmora::window
