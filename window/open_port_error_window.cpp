/*
 * Builds the open-port error form: a 616 by 539 window with one picture anchored on all four
 * sides, so resizing the form also resizes the picture.
 */
#include "window/open_port_error_window.h"

namespace velmora::window {

TOpenPortError::TOpenPortError(forms::EventBoundary& boundary)
    : forms::Form(boundary, "OpenPortError"), Image1(add<forms::Image>(*this, "Image1"))
{
    setBounds({0, 0, 616, 539});
    setCaption("OpenPortError");
    // The image starts at 600 by 500, smaller than the form's 616 by 539 bounds.
    Image1.setBounds({0, 0, 600, 500});
    Image1.setAnchors(forms::AnchorLeft | forms::AnchorTop | forms::AnchorRight |
                      forms::AnchorBottom);
    Image1.setPicture("open-port-error");
}

} // namespace velmora::window
