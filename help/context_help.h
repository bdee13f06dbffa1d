#pragma once

#include "help/topics.h"

#include <array>

namespace velmora::forms {
class Label;
}

namespace velmora::help {

// The twelve help lines at the right of the macro panel, explaining what the mouse points at.
// A topic stays until another one, a macro's own help or ClearHelp replaces it.
class ContextHelp
{
public:
    explicit ContextHelp(std::array<forms::Label*, 12> lines) : lines_(lines) {}

    // Shows a topic's twelve lines.
    void show(Topic topic);

    void OutHelpHelp() { show(Topic::Help); }
    void OutHelpConnect() { show(Topic::Connect); }
    void OutHelpRescan() { show(Topic::Rescan); }
    void OutHelpAutoConnect() { show(Topic::AutoConnect); }
    void OutHelpTimeRX() { show(Topic::TimeRX); }
    void OutHelpFiltr() { show(Topic::Filtr); }
    void OutHelpModeManual() { show(Topic::ModeManual); }
    void OutHelpModeSel() { show(Topic::ModeSel); }
    void OutHelpModeAfterAns() { show(Topic::ModeAfterAns); }
    void OutHelpModePeriod() { show(Topic::ModePeriod); }
    void OutHelpForConnect() { show(Topic::ForConnect); }
    void OutHelpConsol() { show(Topic::Consol); }
    void OutHelpAddConsol() { show(Topic::AddConsol); }
    void OutHelpCiklSend() { show(Topic::CiklSend); }
    // All twelve lines empty.
    void ClearHelp();

private:
    std::array<forms::Label*, 12> lines_; // STH1..STH12
};

} // namespace velmora::help
