#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace velmora {
class TerminationRequests;
}

namespace velmora::app {
class Application;
}

namespace velmora::qtview {

// When the desktop or a terminal asks the program to end (logging out, `kill`, Ctrl+C), it ends
// as closing its window does: the shutdown sequence writes the history, the log file and the
// settings first. No box opens and none already open holds it up: what could not be saved is
// written to standard error, and the program ends.
class EndOnRequest : public QObject
{
public:
    EndOnRequest(app::Application& program, TerminationRequests& requests,
                 std::function<void()> quit, QObject* parent = nullptr);

private:
    void requested();

    app::Application& program_;
    TerminationRequests& requests_;
    std::function<void()> quit_;
    QSocketNotifier* notifier_;
};

// The end that EndOnRequest asks for once the shutdown sequence has run: the event loop stops,
// and the program returns from it.
void endEventLoop();

} // namespace velmora::qtview
