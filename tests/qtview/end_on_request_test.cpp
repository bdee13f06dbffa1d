// Ended from outside (a desktop logging out, kill, Ctrl+C): the shutdown sequence still writes
// what closing the window writes.
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "platform/termination_requests.h"
#include "qtview/end_on_request.h"
#include "qtview/form_view.h"
#include "settings/settings_record.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace velmora::qtview {
namespace {

using test::Program;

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

TEST(EndOnRequestTest, UnsavedMacroEditsAreSavedWithoutAQuestion)
{
    Program program;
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
    EXPECT_EQ(program.main().MacroStore.GetMacroName(1, 1), "kept");
    const std::string saved = readBytes(program.directory() / "CmdConfig");
    EXPECT_NE(saved.find("kept"), std::string::npos);
    EXPECT_GE(readBytes(program.directory() / "CfgTerminal").size(), 788u);
}

TEST(EndOnRequestTest, TheProgramEndsEvenWhenTheShutdownSequenceFails)
{
    Program program;
    program.window().PeriodTX.user().editText("x");
    TerminationRequests requests;
    bool ended = false;
    EndOnRequest endOnRequest(program.application(), requests, [&] { ended = true; });

    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(program.dialogs().messages,
              std::vector<std::string>{"'x' is not a valid integer value"});
}

// As the program runs it: the window's close request runs the shutdown sequence too, and the
// program ends the event loop it returns from.
TEST(EndOnRequestTest, UnderTheEventLoopAFailedShutdownIsToldOnceAndTheProgramEnds)
{
    Program program;
    FormView view(program.window());
    view.onCloseRequest = [&program] { return program.application().close(); };
    view.show();
    program.window().PeriodTX.user().editText("x");
    TerminationRequests requests;
    EndOnRequest endOnRequest(program.application(), requests, endEventLoop);

    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    // A guard, not a measure: a program that would not end stops here with another code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(program.dialogs().messages,
              std::vector<std::string>{"'x' is not a valid integer value"});
}

} // namespace
} // namespace velmora::qtview
