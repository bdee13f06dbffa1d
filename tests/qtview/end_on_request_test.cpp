// Ended from outside (a desktop logging out, kill, Ctrl+C): the shutdown sequence still writes
// what closing the window writes.
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "platform/termination_requests.h"
#include "qtview/end_on_request.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"
#include "settings/settings_record.h"
#include "text/windows1251.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace velmora::qtview {
namespace {

using test::Program;
using text::literals::operator""_cp1251;

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(EndOnRequestTest, EachWayOfAskingRunsTheShutdownSequenceAndEndsTheProgram)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        Program program;
        program.window().FiltrLog.user().type("ERR");
        TerminationRequests requests;
        bool ended = false;
        EndOnRequest endOnRequest(program.application(), requests, [&] { ended = true; });

        ASSERT_EQ(::raise(signal), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
        EXPECT_FALSE(program.window().visible());
        EXPECT_EQ(
            settings::decodeSettings(readBytes(program.directory() / "CfgTerminal")).logFilter,
            "ERR");
    }
}

TEST(EndOnRequestTest, UnsavedMacroEditsAreKeptAsideWithoutAQuestion)
{
    Program program;
    const std::string before = readBytes(program.directory() / "CmdConfig");
    auto& f = program.window();
    f.EditAllCmd.user().click();
    f.macroEdits[0]->user().type("kept");
    TerminationRequests requests;
    bool ended = false;
    EndOnRequest endOnRequest(program.application(), requests, [&] { ended = true; });

    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_TRUE(program.dialogs().questions.empty());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(readBytes(program.directory() / "CmdConfig"), before);
    const std::string aside = readBytes(program.directory() / "CmdConfig.unsaved");
    EXPECT_NE(aside.find("kept"), std::string::npos);
    EXPECT_GE(readBytes(program.directory() / "CfgTerminal").size(), 788u);
}

// What standard error receives while the object lives.
class CapturedStandardError
{
public:
    CapturedStandardError() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CapturedStandardError()
    {
        restore();
        std::fclose(file_);
    }
    std::string text()
    {
        restore();
        std::string content;
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_))
            content += static_cast<char>(c);
        return content;
    }

private:
    void restore()
    {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

// As the program runs it, with its real message boxes: a box already open when the request
// comes holds nothing up, no new box opens, and what could not be saved goes to standard
// error with the file's name and the reason.
TEST(EndOnRequestTest, UnderTheEventLoopAnOpenBoxHoldsNothingUpAndFailuresGoToStandardError)
{
    QtDialogs dialogs;
    Program program({.systemPorts = {},
                     .serial = Program::Serial::InMemory,
                     .start = true,
                     .time = Program::Time::Virtual,
                     .dialogs = &dialogs});
    FormView view(program.window());
    dialogs.setOwner(&view);
    view.onCloseRequest = [&program] { return program.application().close(); };
    view.show();
    program.window().PeriodTX.setText("x");
    program.window().FiltrLog.user().type("ERR");
    TerminationRequests requests;
    EndOnRequest endOnRequest(program.application(), requests, endEventLoop);
    CapturedStandardError standardError;

    // A box that no one answers, then the request.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(50, [] { ::raise(SIGTERM); });
        dialogs.message("Все команды отправлены"_cp1251);
    });
    // A guard, not a measure: a program that would not end stops here with another code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);

    // The toolkit may have its own say there too.
    const std::string said = standardError.text();
    EXPECT_NE(said.find("velmora: Настройки не сохранены в CfgTerminal: 'x' is not a valid "
                        "integer value\n"),
              std::string::npos)
        << said;
    EXPECT_FALSE(program.window().visible());
}

} // namespace
} // namespace velmora::qtview
