#pragma once

#include <string>

namespace velmora::sim {

// A pseudo-terminal pair, as a serial line's far end: the master, which this side drives, and
// a descriptor of its own on the slave side, which keeps the line there whether or not a
// terminal program has the slave open (without one, every moment the program has it closed
// would be a hang-up). Closing both hangs up every other open slave descriptor and removes the
// /dev/pts node, as an unplugged adapter does. Both descriptors close on exec; the master does
// not block.
class PseudoTerminal
{
public:
    enum class Line
    {
        Raw,    // no line discipline: nothing is echoed or edited before the program sets it up
        Cooked, // the system's defaults (echoing, line-editing) until the program sets it up
    };

    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair, closing the one held before. Throws std::system_error when the system
    // refuses.
    void open(Line line);
    void close();

    bool isOpen() const { return master_ >= 0; }
    int master() const { return master_; }
    int slave() const { return slave_; }
    // The slave side, e.g. /dev/pts/5: what a terminal program opens. Empty while closed.
    const std::string& path() const { return path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace velmora::sim
