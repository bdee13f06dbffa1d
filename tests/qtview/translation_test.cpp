// The program in English: the translation of whole, composed and multi-line texts, and the real
// window, its other windows, the help panel and a message box with the English catalogue.
#include "tests/support/program.h"

#include "app/command_line.h"
#include "app/texts.h"

#include "forms/memo.h"
#include "forms/user_input.h"
#include "help/topics.h"
#include "log/texts.h"
#include "macros/texts.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"
#include "qtview/convert.h"
#include "qtview/form_view.h"
#include "qtview/log_lines_view.h"
#include "qtview/qt_dialogs.h"
#include "qtview/translation.h"
#include "sending/texts.h"
#include "serial/open_failure_message.h"
#include "serial/texts.h"
#include "text/fill.h"
#include "text/windows1251.h"
#include "tx/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace velmora::qtview {
namespace {

using namespace text::literals;

const QString kEnglishCatalogue = QStringLiteral(VELMORA_CATALOGUES "/velmora_en.qm");

// Any character in U+0400..U+04FF, the Cyrillic block, marks the text as untranslated:
// "журнал.txt" counts, "TX: 10" does not, and an empty text passes.
bool hasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Each test gets its own Translation, loaded from the English catalogue before the test body runs;
// it is const because the tests only look texts up through it.
class EnglishTest : public ::testing::Test
{
protected:
    const Translation english{kEnglishCatalogue};
};

// ASSERT rather than EXPECT, so that a missing catalogue stops here instead of failing the lookups
// that follow.
TEST_F(EnglishTest, TheCatalogueBuiltBesideTheProgramIsRead)
{
    ASSERT_TRUE(english.translates());
    // A Translation made without a file translates nothing, and one given a path that does not
    // exist is built without throwing and likewise translates nothing.
    EXPECT_FALSE(Translation().translates());
    EXPECT_FALSE(Translation(QStringLiteral("/nonexistent/velmora_en.qm")).translates());
}

TEST_F(EnglishTest, TextsAreFoundWholeByPatternOrLineByLine)
{
    using contexts::kMainWindow;
    using contexts::kMessages;
    // One source text in the program's encoding, the context it is looked up in, and the English
    // the catalogue must give for it.
    struct Case
    {
        const char* context;
        std::string text;
        QString english;
    };
    // Builds the two-part message shown when a port will not open, from a failure reason and the
    // group named in the permission hint; the group defaults to empty for reasons that name none.
    const auto denied = [](OpenFailure::Reason reason, std::string group = {}) {
        return serial::portWillNotOpenMessage({reason, std::move(group)});
    };
    // The cases cover a whole text, texts composed by text::fill or a note builder, two-line texts
    // translated line by line, texts that are not the program's, and a text looked up in the wrong
    // context.
    const Case cases[] = {
        {kMessages, serial::kChoosePort, QStringLiteral("Choose a port!")},
        // The pieces of a composed text stay as they are, even in Russian.
        {kMainWindow, tx::shortFrameNote(3, 10),
         QStringLiteral("The command did not leave whole: 3 of 10 bytes sent. Check the port "
                        "and the cable.")},
        {kMainWindow, text::fill(log::kRecordingTo, {"журнал.txt"_cp1251}),
         QStringLiteral("Recording the log to журнал.txt")},
        {kMainWindow, text::fill(log::kRecordingPaused, {"LOG_2024.txt"}),
         QStringLiteral("Log recording paused (LOG_2024.txt)")},
        // A hint of two lines: the field's own, and the bytes of the next send.
        {kMainWindow, "Командная строка\n"_cp1251 + tx::previewLine("41 54 0D", 3),
         QStringLiteral("Command line\nOn the wire: 41 54 0D (3 bytes)")},
        // A message of two lines, the second with its group twice.
        {kMessages, denied(OpenFailure::Reason::PermissionDenied, "uucp"),
         QStringLiteral("The port could not be opened: check its name and the cable, and that "
                        "no other program holds it.\nNo permission for the port: only members "
                        "of the group uucp may use it. Run sudo usermod -aG uucp $USER, then "
                        "log out and in again.")},
        {kMessages, denied(OpenFailure::Reason::Other),
         QStringLiteral("The port could not be opened: check its name and the cable, and that "
                        "no other program holds it.")},
        // The runtime's own line stays, the program's line below it is translated.
        {kMessages, FileAccessDenied(text::fill(kNotAFile, {"CfgTerminal"})).text(),
         QStringLiteral("File access denied\n\"CfgTerminal\" is not a file (a pipe, a device "
                        "or a folder). Move it away, and the program will keep its state in a "
                        "new file.")},
        // The shutdown's failures, each naming its file and the runtime's reason, then advice.
        {kMessages,
         app::closeFailedMessage(
             {app::shutdownFailure(app::kMacrosNotSaved, "CmdConfig",
                                   FileAccessDenied(text::fill(kNotAFile, {"CmdConfig"})).text()),
              app::shutdownFailure(app::kLogNotClosed, "LOG_2024.txt", DiskFull().text())}),
         QStringLiteral("The macros were not saved to CmdConfig: File access denied\n\"CmdConfig\" "
                        "is not a file (a pipe, a device or a folder). Move it away, and the "
                        "program will keep its state in a new file.\nThe log file LOG_2024.txt "
                        "was not finished: Disk full\n\nRemove the cause (free some disk space, "
                        "allow writing to the folder, correct the field) and close the window "
                        "again. Closing it once more ends the program, saving all it can.")},
        {kMessages, FileNotFound().text(), QStringLiteral("File not found")},
        {kMessages, ConvertError("12ы"_cp1251).text(),
         QStringLiteral("'12ы' is not a valid integer value")},
        // Not the program's words: shown as they are.
        {kMainWindow, "Привет, мир"_cp1251, QStringLiteral("Привет, мир")},
        {kMainWindow, "TX: 10, RX: 20", QStringLiteral("TX: 10, RX: 20")},
        // A text is looked for in its own context only.
        {kMainWindow, serial::kChoosePort, QStringLiteral("Выбери порт!")},
    };
    // Each case is checked twice: with the English catalogue it must give the expected English,
    // and without a catalogue it must come back only converted by toQt.
    for (const Case& c : cases) {
        // The trace shows the source text converted by text::toUtf8, so a failing case names
        // itself readably.
        SCOPED_TRACE(text::toUtf8(c.text));
        // Compared as std::string so that gtest prints both texts when they differ.
        EXPECT_EQ(english.text(c.context, c.text).toStdString(), c.english.toStdString());
        // The last case expects the Russian "Выбери порт!", so it also confirms that a text
        // outside its own context comes back unchanged.
        EXPECT_EQ(Translation().text(c.context, c.text), toQt(c.text));
    }
}

// The room a control's widget has for its caption, as the style lays it out.
int roomFor(QWidget* widget)
{
    // initFrom copies the widget's rectangle, font and state into the option, so the style
    // measures the contents area of this very widget.
    QStyleOptionButton option;
    option.initFrom(widget);
    QStyle* style = widget->style();
    if (qobject_cast<QPushButton*>(widget) != nullptr)
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, widget).width();
    if (qobject_cast<QCheckBox*>(widget) != nullptr)
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, widget).width();
    if (qobject_cast<QRadioButton*>(widget) != nullptr)
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, widget).width();
    // A label's room is its contents width less its indent; a negative indent is clamped to 0 so
    // that nothing is subtracted for it.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->contentsRect().width() - std::max(label->indent(), 0);
    // Any other widget offers its whole width.
    return widget->width();
}

QString captionOf(QWidget* widget)
{
    // QAbstractButton covers push, check and radio buttons alike; any other widget yields an empty
    // caption, which passes the Cyrillic check.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
    return {};
}

// Every control of a window as the user sees it in English: no Russian in its caption or its
// hint, and a translated caption that fits its control with the window's fonts.
void expectEnglishThatFits(const FormView& view, const forms::Form& form, const std::string& state)
{
    EXPECT_FALSE(hasCyrillic(view.windowTitle())) << state;
    // Controls that have no widget in this view are skipped.
    for (const auto& control : form.controls()) {
        QWidget* widget = view.widgetOf(*control);
        if (widget == nullptr) continue;
        SCOPED_TRACE(state + ", " + control->name());
        const QString caption = captionOf(widget);
        EXPECT_FALSE(hasCyrillic(caption)) << caption.toStdString();
        EXPECT_FALSE(hasCyrillic(widget->toolTip())) << widget->toolTip().toStdString();
        // The design's own English words were placed by the design; the translated ones must
        // fit where the Russian ones did.
        if (control->textIsData() || caption == toQt(control->caption()) ||
            qobject_cast<QLineEdit*>(widget) != nullptr)
            continue;
        // A caption of several lines fits when its widest line does.
        int widest = 0;
        // Example: "Command line\nOn the wire: 41 54 0D (3 bytes)" is measured by its second,
        // wider line.
        for (const QString& line : caption.split(QLatin1Char('\n')))
            widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
        // The width is measured with the widget's own font, so a bold or larger caption is held to
        // its real size.
        EXPECT_LE(widest, roomFor(widget)) << caption.toStdString();
    }
}

TEST_F(EnglishTest, TheTerminalsHelpIsInEnglishInLinesForEightyColumns)
{
    // The help text is translated in the command-line context as one whole text.
    const QString help = english.text(contexts::kCommandLine, app::helpText());
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: velmora [OPTION...] [PORT]\n")));
    EXPECT_TRUE(help.endsWith(QStringLiteral("See velmora(1).\n")));
    const QStringList lines = help.split(QLatin1Char('\n'));
    // The help ends in a newline, so split leaves an empty last entry, and that entry counts
    // toward the 30 lines.
    EXPECT_LE(lines.size(), 30);
    // At most 79 characters per line, counted in QChar units, so each line fits an 80-column
    // terminal.
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

// Members are built in declaration order: english in the base class first, then program, then the
// reference w into its window, and only then the view, which needs both w and english.
class EnglishWindowTest : public EnglishTest
{
protected:
    // The view is shown in the constructor, so every check measures the window as it is displayed.
    EnglishWindowTest() { view.show(); }

    test::Program program;
    window::MainForm& w = program.window();
    FormView view{w, english};
};

TEST_F(EnglishWindowTest, EveryControlSpeaksEnglishAndFitsInEveryState)
{
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Velmora v1.07"));
    EXPECT_EQ(qobject_cast<QRadioButton*>(view.widgetOf(w.RBManual))->text(),
              QStringLiteral("Manual"));
    expectEnglishThatFits(view, w, "at start");

    // A device named COM1 is added before connecting to it; the ASSERT keeps the later states from
    // being checked while no port is open.
    program.devices().addDevice("COM1");
    program.connectTo("COM1");
    ASSERT_TRUE(program.main().portLink.isOpen());
    expectEnglishThatFits(view, w, "connected");

    // The first click starts recording the log, and the second click below pauses it.
    w.StartLog.user().click();
    expectEnglishThatFits(view, w, "recording");
    // The status label joins the translated prefix with the log file's name, which itself is not
    // translated.
    EXPECT_EQ(qobject_cast<QLabel*>(view.widgetOf(w.STLog))->text(),
              QStringLiteral("Recording the log to ") +
                  toQt(program.main().logRecording.LogFileName()));
    w.StartLog.user().click();
    expectEnglishThatFits(view, w, "recording paused");
    // Counts of five and six digits give the longest notes these builders can plausibly show, so
    // they fit the status label in the worst case.
    w.STLog.setCaption(tx::shortFrameNote(99'999, 100'000));
    expectEnglishThatFits(view, w, "a short frame");
    w.STLog.setCaption(tx::frameProgressNote(99'999, 100'000));
    expectEnglishThatFits(view, w, "a long frame leaving");
    w.STLog.setCaption(tx::stoppedFrameNote(99'999, 100'000));
    expectEnglishThatFits(view, w, "a frame stopped by Disconnect");

    // The editor mode is entered and then left again, so the states that follow start from the
    // normal mode.
    w.EditAllCmd.user().click();
    expectEnglishThatFits(view, w, "the macro editor mode");
    w.EditAllCmd.user().click();

    // A two-command file is written and queued as the answer to the next open-file dialog, so
    // clicking ButtonReadFile loads it without any real dialog.
    const auto commands = program.directory() / "commands.txt";
    std::ofstream(commands) << "AT\r\nATI\r\n";
    program.dialogs().openFileReplies.push_back(commands.string());
    w.ButtonReadFile.user().click();
    // SendStart only becomes visible once the file has been loaded.
    ASSERT_TRUE(w.SendStart.visible());
    w.RBAfterAns.user().click();
    // CiklSend is made visible by hand so that its caption is measured too.
    w.CiklSend.setVisible(true);
    expectEnglishThatFits(view, w, "a command file loaded");
}

// The program's note under a frame cut short is in English; what a device sent stays as it came.
TEST_F(EnglishWindowTest, TheLogShowsTheProgramsNotesInEnglishAndTheDataAsItCame)
{
    // The first line is added in the default encoding and the second as the program's own words;
    // only lines of the second kind are translated.
    w.MainWindow.append("Привет"_cp1251);
    w.MainWindow.append(tx::cutFrameLogLine(12, 100'001), forms::LineEncoding::ProgramWords);
    auto* log = dynamic_cast<LogLinesView*>(view.widgetOf(w.MainWindow));
    ASSERT_NE(log, nullptr);
    // Ctrl+A selects every line, so selectedText returns the whole log joined by newlines.
    QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);

    EXPECT_EQ(log->selectedText(),
              QStringLiteral("Привет\n[command cut short: 12 of 100001 bytes sent]"));
}

TEST_F(EnglishWindowTest, EveryHelpTopicFitsThePanelInEnglishWhileAMacrosOwnHelpStaysAsWritten)
{
    // Reads the text of every help label, in order, as the view shows it.
    const auto panel = [&] {
        QStringList lines;
        for (forms::Label* line : w.helpLines)
            lines.append(qobject_cast<QLabel*>(view.widgetOf(*line))->text());
        return lines;
    };
    // The introduction, shown at start-up before the window existed.
    EXPECT_EQ(panel().front(), QStringLiteral("Help on the controls and macros"));

    // Every topic is shown in turn, from 0 up to kTopicCount - 1.
    for (std::size_t t = 0; t < help::kTopicCount; ++t) {
        program.main().contextHelp.show(static_cast<help::Topic>(t));
        // The trace names the topic by its first line's source caption.
        SCOPED_TRACE(text::toUtf8(w.helpLines[0]->caption()));
        const QStringList lines = panel();
        // A topic whose first line came out empty would leave the panel without a heading.
        EXPECT_FALSE(lines.front().isEmpty());
        for (int i = 0; i < lines.size(); ++i) {
            QLabel* label =
                qobject_cast<QLabel*>(view.widgetOf(*w.helpLines[static_cast<std::size_t>(i)]));
            EXPECT_FALSE(hasCyrillic(lines[i])) << lines[i].toStdString();
            // Each line is held to its own label's room, measured with that label's font.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(lines[i]), roomFor(label))
                << lines[i].toStdString();
        }
    }

    // The tail's topic shows the template in the form that works: with the blank.
    program.main().contextHelp.OutHelpAddConsol();
    // The panel's lines are joined by newlines so the template is found even if it spans the
    // lines' text as a whole.
    EXPECT_TRUE(panel().join(QLatin1Char('\n')).contains(QStringLiteral("*[XOR_8 (1..n)]$0D$0A")));

    // A macro's help lines are the user's: shown as written, even where one of them is a line of
    // a topic.
    const help::TopicLines& topic = help::topicLines(help::Topic::ModeManual);
    // Captions set straight on the labels stand in for a macro's help; the first one equals a
    // topic line, yet the panel must show it unchanged by toQt rather than translated.
    w.helpLines[0]->setCaption(topic[0]);
    w.helpLines[1]->setCaption("Моя команда"_cp1251);
    EXPECT_EQ(panel()[0], toQt(topic[0]));
    EXPECT_EQ(panel()[1], QStringLiteral("Моя команда"));
}

TEST_F(EnglishWindowTest, TheOtherWindowsSpeakEnglishAndFit)
{
    app::TForm1& main = program.main();
    // Each of the four forms gets its own view, which is shown, checked and destroyed at the end
    // of its pass.
    for (forms::Form* form : std::initializer_list<forms::Form*>{
             &main.Info, &main.FormEditHelpCmd, &main.OpenPortError, &main.LineSettings}) {
        FormView other(*form, english);
        other.show();
        expectEnglishThatFits(other, *form, form->name());
    }
    FormView about(main.Info, english);
    // Edit1 is a line edit, so its text is checked here directly, because the fit check skips line
    // edits.
    EXPECT_EQ(qobject_cast<QLineEdit*>(about.widgetOf(main.Info.Edit1))->text(),
              QStringLiteral("Support the project"));
    FormView editor(main.FormEditHelpCmd, english);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Macro editor"));
    // The line settings' drop-downs offer the program's own choices, in English too.
    FormView line(main.LineSettings, english);
    EXPECT_EQ(line.windowTitle(), QStringLiteral("Port line (Ctrl+Shift+P)"));
    auto* parity = qobject_cast<QComboBox*>(line.widgetOf(main.LineSettings.ParityBox));
    ASSERT_NE(parity, nullptr);
    // Item 2 is the third entry of each list.
    EXPECT_EQ(parity->itemText(2), QStringLiteral("even (E)"));
    auto* dtr = qobject_cast<QComboBox*>(line.widgetOf(main.LineSettings.DtrBox));
    ASSERT_NE(dtr, nullptr);
    EXPECT_EQ(dtr->itemText(2), QStringLiteral("pulsed by the button"));
}

TEST_F(EnglishTest, AMessageBoxAndItsAnswersSpeakEnglish)
{
    QtDialogs dialogs(english);
    QString text;
    QStringList buttons;
    // A zero-delay timer fires only once an event loop runs, which here is the modal box's own
    // loop started by askYesNoCancel below; clicking the last button closes the box so that the
    // call returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside the lambda, ASSERT_NE leaves only the lambda; the box then stays open.
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        box->buttons().back()->click();
    });
    dialogs.askYesNoCancel(macros::saveMacroChanges());

    EXPECT_EQ(text, QStringLiteral("Save the changes to the macros?"));
    // The button order depends on the platform's style, so the captions are sorted before
    // comparing.
    buttons.sort();
    EXPECT_EQ(buttons,
              (QStringList{QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}));
}

} // namespace
} // namespace velmora::qtview
