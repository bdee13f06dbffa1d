#pragma once

#include "forms/edit.h"
#include "forms/form.h"
#include "forms/simple_controls.h"

namespace velmora::window {

// The About window, opened modally by the Info button: the program's name, a drawing, and the
// project's contact and donation lines in read-only fields the user may copy from.
class TInfo : public forms::Form
{
public:
    explicit TInfo(forms::EventBoundary& boundary);

    // Each time the window comes to the front the focus is parked on a button nobody sees, so
    // no text field shows a caret.
    void FormActivate();

    forms::Label& Label1;
    forms::Label& Label2;
    forms::Panel& Panel4;
    forms::Image& Image4;
    forms::Panel& Panel1;
    forms::Image& Image1;
    forms::Edit& Edit1;
    forms::Panel& Panel2;
    forms::Image& Image2;
    forms::Edit& Edit3;
    forms::Panel& Panel3;
    forms::Image& Image3;
    forms::Edit& Edit2;
    forms::Label& StaticText1;
    forms::Button& Button1;
};

} // namespace velmora::window
