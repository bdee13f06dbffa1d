// Velmora: a serial-port terminal. Starts the program in a Qt window.
#include "app/application.h"
#include "platform/system.h"
#include "platform/termination_requests.h"
#include "qtview/end_on_request.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a toolkit message; say what to do instead.
bool displayAvailable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "velmora: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it in a desktop session, or under a virtual display:\n"
                     "  xvfb-run -a ./build/velmora\n");
        return 2;
    }

    QApplication qt(argc, argv);
    // A name, not a display name: Qt would append a display name to every window's title, and
    // the main window's title is exactly its caption ("Velmora v1.07"). Message boxes take this
    // name as their title.
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    auto serial = velmora::makeSystemSerial();
    auto ports = velmora::makeSystemPortEnumerator();
    auto clock = velmora::makeSystemClock();
    velmora::qtview::QtDialogs dialogs;

    velmora::app::Application program({*serial, *ports, *clock, dialogs});
    program.start();

    velmora::qtview::FormView window(program.mainWindow().form);
    dialogs.setOwner(&window);
    window.onCloseRequest = [&program] { return program.close(); };
    velmora::TerminationRequests requests;
    velmora::qtview::EndOnRequest endOnRequest(program, requests, [] { QApplication::quit(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    return QApplication::exec();
}
