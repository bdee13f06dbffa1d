#pragma once

#include "forms/form.h"
#include "forms/simple_controls.h"

namespace velmora::window {

// The picture window a send shows while no port is open: "ОТКРОЙ ПОРТ !" above an angry man
// shaking his fist. No controls; the user closes it with the title bar's close button.
class TOpenPortError : public forms::Form
{
public:
    explicit TOpenPortError(forms::EventBoundary& boundary);

    forms::Image& Image1;
};

} // namespace velmora::window
