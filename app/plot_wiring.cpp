/*
 * Runs the live plot and hooks it into the main window. Show builds the feed once, on first
 * opening, and points the receive path's packetReceived at it; closed unhooks that path and frees
 * the feed. wirePlot binds the log menus and the shortcut to Show, and the plot's settings section
 * to the settings wiring.
 */
#include "app/plot_wiring.h"

#include "app/main_window.h"
#include "log/display_mode.h"
#include "platform/clock.h"
#include "rx/receive_poll.h"
#include "window/texts.h"

namespace velmora::app {

void PlotWiring::Show()
{
    // Only the first Show builds the feed; later ones just bring the window forward, keeping the
    // capture.
    if (!feed_) {
        feed_ = std::make_unique<plot::PlotFeed>(settings.boundLines);
        feed_->parser().setPrefix(settings.prefix);
        clear();
        // The plot takes text: what the HEX mode shows as byte pairs is no one's numbers.
        with_.receive.packetReceived = [this](std::span<const std::uint8_t> packet) {
            if (with_.displayMode.mode() == log::DisplayMode::Ascii)
                feed_->receive(packet, with_.clock.monotonic().count());
        };
    }
    if (showWindow) showWindow();
}

void PlotWiring::closed()
{
    // Unhooked before the feed is freed, so no packet reaches a freed feed.
    with_.receive.packetReceived = nullptr;
    feed_.reset();
}

void PlotWiring::clear()
{
    // The feed must exist: call only while the plot is open.
    feed_->clear(with_.clock.monotonic().count());
}

void PlotWiring::applySettings()
{
    // Closed, the new settings wait in settings until Show builds the next feed.
    if (!feed_) return;
    feed_->capture().setBound(settings.boundLines);
    feed_->parser().setPrefix(settings.prefix);
}

void wirePlot(TForm1& w)
{
    for (forms::Control* log : {static_cast<forms::Control*>(&w.form.MainWindow),
                                static_cast<forms::Control*>(&w.form.SecondWindow)}) {
        for (forms::MenuItem& item : log->contextMenu)
            if (item.caption == window::kPlotMenuEntry) item.onChoose = [&w] { w.plot.Show(); };
    }
    for (forms::Form::Shortcut& shortcut : w.form.shortcuts)
        if (shortcut.keys == window::kPlotKeys) shortcut.onPress = [&w] { w.plot.Show(); };

    w.settingsWiring.plotSettingsRead = [&w](const std::string& section) {
        w.plot.settings = plot::decodePlotSettings(section);
    };
    // A plot never opened nor set adds nothing to the file.
    w.settingsWiring.plotSettingsToKeep = [&w] {
        return w.plot.settings == plot::PlotSettings{} ? std::string()
                                                       : plot::encodePlotSettings(w.plot.settings);
    };
}

} // namespace velmora::app
