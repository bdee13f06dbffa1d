// The command line's choices, made as a user would make them in the window once it has started.
#include "app/main_window.h"

#include "forms/combo_box.h"
#include "forms/user_input.h"

namespace velmora::app {

namespace {

// Picks the box's entry that reads `text`; a box that takes typing takes it as typed.
void choose(forms::ComboBox& box, const std::string& text)
{
    const int entry = box.indexOf(text);
    if (entry >= 0)
        box.user().select(entry);
    else
        box.user().editText(text);
}

} // namespace

void TForm1::applyStartChoices(const StartChoices& c)
{
    auto& f = form;
    if (c.port) f.ComPort.user().editText(*c.port);
    if (c.baudRate) choose(f.BaudRate, *c.baudRate);
    if (c.dataBits) choose(f.ComBits, *c.dataBits);
    if (c.stopBits) choose(f.ComStopBits, *c.stopBits);

    LineOptions options = portLink.lineOptions();
    if (c.parity) options.parity = *c.parity;
    if (c.flowControl) options.flowControl = *c.flowControl;
    if (c.textEncoding) options.textEncoding = *c.textEncoding;
    if (options != portLink.lineOptions()) {
        portLink.setLineOptions(options);
        framePreview.update();
    }
    if (c.captureFile) startCapture(*c.captureFile);
}

} // namespace velmora::app
