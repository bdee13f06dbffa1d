#pragma once

#include <map>
#include <string>

namespace velmora::forms {
class Control;
}

namespace velmora::app {

// Positions recorded from the design at start-up: the base from which the window's layout
// follows a change of its width.
struct DesignLayout
{
    int W0 = 0; // the window's width
    std::map<std::string, int> widths;
    std::map<std::string, int> lefts;

    void recordWidth(const forms::Control& control);
    void recordLeft(const forms::Control& control);
    int w0(const std::string& name) const { return widths.at(name); }
    int x0(const std::string& name) const { return lefts.at(name); }
};

} // namespace velmora::app
