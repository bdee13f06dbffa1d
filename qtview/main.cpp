// Velmora: a serial-port terminal. Starts the program in a Qt window.
#include "app/application.h"
#include "app/command_line.h"
#include "forms/user_input.h"
#include "platform/data_folder.h"
#include "platform/session_bus.h"
#include "platform/system.h"
#include "platform/termination_requests.h"
#include "qtview/end_on_request.h"
#include "qtview/form_view.h"
#include "qtview/plot_window.h"
#include "qtview/program_icon.h"
#include "qtview/program_style.h"
#include "qtview/qt_dialogs.h"
#include "qtview/translation.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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

// The command the program was started by, to be typed again: a name the shell found on the PATH
// as it stands ("velmora" once installed), a path as given ("./build/velmora"), in single quotes
// when it holds anything a shell would read otherwise.
std::string startedAs(const char* argv0)
{
    const std::string command = argv0 != nullptr && *argv0 != '\0' ? argv0 : "velmora";
    const bool plain =
        command.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "0123456789_./+-") == std::string::npos;
    if (plain) return command;
    std::string quoted = "'";
    for (const char c : command)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

using velmora::qtview::Translation;
namespace contexts = velmora::qtview::contexts;

// A text for the terminal in the user's language, in UTF-8 as terminals take it.
std::string forTerminal(const Translation& translation, const QString& source)
{
    return translation.text(contexts::kCommandLine, source).toStdString();
}

// Prints the text asked for on the command line; a failed write (a closed or full output) is a
// failure, as for any command-line tool.
int printAnswer(const std::string& text, const Translation& translation)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        const int error = errno;
        std::fprintf(
            stderr, "%s: %s\n",
            forTerminal(translation, QStringLiteral("velmora: не удалось записать ответ")).c_str(),
            std::strerror(error));
        return 1;
    }
    return 0;
}

// The menu starts programs in the home folder, where the state and log files would lie among
// the user's own; they go to a folder of their own instead. A start from a terminal keeps the
// directory it was started in. Returns why the folder could not be used, or an empty text.
std::string enterMenuFolder(std::filesystem::path& folder)
{
    folder = velmora::menuDataFolder();
    return velmora::enterFolder(folder);
}

void tellFolderProblem(const std::filesystem::path& folder, const std::string& reason,
                       const Translation& translation)
{
    const auto words = [&translation](const QString& source) {
        return translation.text(contexts::kMessages, source);
    };
    QMessageBox::warning(nullptr, QApplication::applicationName(),
                         words(QStringLiteral("Не удалось перейти в папку программы\n%1\n(%2).\n\n"
                                              "Настройки и журналы будут храниться в папке\n%3"))
                             .arg(QString::fromStdString(folder.string()),
                                  words(QString::fromStdString(reason)), QDir::currentPath()));
}

} // namespace

int main(int argc, char* argv[])
{
    // The user's language, for the terminal's answers as much as for the window.
    const Translation translation = Translation::forUser();

    // Both answers come before anything else: they need no display and change nothing.
    const velmora::app::CommandLine commandLine = velmora::app::readCommandLine(argc, argv);
    switch (commandLine.request) {
    case velmora::app::StartRequest::PrintHelp:
        return printAnswer(
            translation.text(contexts::kCommandLine, velmora::app::helpText()).toStdString(),
            translation);
    case velmora::app::StartRequest::PrintVersion:
        return printAnswer(velmora::app::versionText(), translation);
    case velmora::app::StartRequest::Refuse:
        // As command-line tools do: what was wrong and where to look, status 2, no window.
        std::fprintf(
            stderr, "%s\n%s\n",
            translation.text(contexts::kCommandLine, commandLine.error).toStdString().c_str(),
            translation.text(contexts::kCommandLine, velmora::app::kSeeHelp).toStdString().c_str());
        return 2;
    case velmora::app::StartRequest::OpenWindow:
        break;
    }

    if (!displayAvailable()) {
        const QString hint = translation.text(
            contexts::kCommandLine,
            QStringLiteral("velmora: дисплей не найден (не задан ни DISPLAY, ни WAYLAND_DISPLAY).\n"
                           "Запустите программу в сеансе рабочего стола или на виртуальном "
                           "дисплее:\n"
                           "  xvfb-run -a %1\n"));
        const std::string command = startedAs(argc > 0 ? argv[0] : nullptr);
        std::fputs(hint.arg(QString::fromLocal8Bit(command.c_str())).toStdString().c_str(), stderr);
        return 2;
    }

    std::filesystem::path menuFolder;
    const std::string folderProblem = commandLine.fromMenu ? enterMenuFolder(menuFolder) : "";

    // Without a bus in this session the accessibility bridge would hold the window back while
    // the bus library looks for a way to start one.
    velmora::skipABusSearchThatCannotSucceed();
    QApplication qt(argc, argv);
    // A name, not a display name: Qt would append a display name to every window's title, and
    // the main window's title is exactly its caption ("Velmora v1.07"). Message boxes take this
    // name as their title.
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setStyle(velmora::qtview::makeProgramStyle());
    // The style keeps the buttons' drawn faces for repainting; a small cache is enough for the
    // few it repaints at a time (the one under the mouse), and the rest are drawn again when
    // shown, which is cheap, instead of held for the whole run.
    QPixmapCache::setCacheLimit(64);
    QApplication::setWindowIcon(velmora::qtview::programIcon());
    // Lets the desktop match the window to the menu entry (and its icon) on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    if (!folderProblem.empty()) tellFolderProblem(menuFolder, folderProblem, translation);

    auto serial = velmora::makeSystemSerial();
    auto ports = velmora::makeSystemPortEnumerator();
    auto clock = velmora::makeSystemClock();
    velmora::qtview::QtDialogs dialogs(translation);

    velmora::app::Application program({*serial, *ports, *clock, dialogs});
    if (commandLine.fromMenu && folderProblem.empty())
        program.filesKeptIn(menuFolder, velmora::homeFolder());
    program.start();
    program.mainWindow().applyStartChoices(commandLine.choices);

    velmora::qtview::FormView window(program.mainWindow().form, translation);
    dialogs.setOwner(&window);
    // The plot window beside it goes with it.
    velmora::qtview::PlotWindowHost plotWindow(program.mainWindow().plot, translation);
    window.onCloseRequest = [&program, &plotWindow] {
        if (!program.close()) return false;
        plotWindow.close();
        return true;
    };
    velmora::TerminationRequests requests;
    velmora::qtview::EndOnRequest endOnRequest(program, requests, velmora::qtview::endEventLoop);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    // Connected as a click on Connect would, once the window is there to show what happens.
    if (commandLine.choices.connect) {
        QTimer::singleShot(0, &window,
                           [&program] { program.mainWindow().form.BTConnect.user().click(); });
    }
    return QApplication::exec();
}
