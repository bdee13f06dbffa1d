// What the window shows of the port besides the colour of its box: the open port and its line in
// the title after the program's name, with the modem input lines where the driver reports them
// (looked at on the watchdog's once-a-second tick, which runs only while the user is connected),
// and a port that was lost and came back in the status line, with the time.
#include "app/main_window.h"

#include "app/texts.h"
#include "serial/line_options.h"
#include "text/fill.h"

namespace velmora::app {

void TForm1::wirePortInView()
{
    watchdog.portLost = [this] {
        portLostAt_ = platform.clock.monotonic();
        statusLine.note(
            text::fill(kPortLostNote, {portLink.portName(), clockText(platform.clock.now())}));
        showPortInTitle();
    };
    watchdog.portBack = [this] {
        const auto away =
            portLostAt_ ? platform.clock.monotonic() - *portLostAt_ : std::chrono::milliseconds(0);
        portLostAt_.reset();
        statusLine.note(text::fill(
            kPortBackNote,
            {portLink.portName(), clockText(platform.clock.now()),
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(away).count())}));
        showPortInTitle();
    };
    engine.portStateChanged = [this] { showPortInTitle(); };
    showPortInTitle();
}

void TForm1::showPortInTitle()
{
    std::string detail;
    if (portLink.isOpen()) {
        detail = serial::portSummary(portLink.portName(), portLink.lineSettings(),
                                     portLink.lineOptions());
        if (const std::optional<ModemInputs> inputs = portLink.modemInputs())
            detail += "  " + serial::modemSummary(*inputs);
    } else if (portLink.ConnectState() == 1) {
        detail = text::fill(kPortAwayTitle, {portLink.portName()});
    }
    form.setTitleDetail(std::move(detail));
}

} // namespace velmora::app
