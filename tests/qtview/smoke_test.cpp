// The real Qt window on the offscreen platform: widgets and the model stay in step both ways.
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "qtview/convert.h"
#include "qtview/form_view.h"
#include "qtview/literal_text.h"
#include "qtview/log_lines_view.h"
#include "qtview/program_style.h"
#include "qtview/qt_dialogs.h"
#include "qtview/symbol_text_edit.h"
#include "serial/texts.h"
#include "text/windows1251.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora::qtview {
namespace {

using test::MemoryDevice;
using test::Program;
using text::literals::operator""_cp1251;

template <class Widget> Widget* widgetFor(const FormView& view, const forms::Control& control)
{
    auto* widget = dynamic_cast<Widget*>(view.widgetOf(control));
    EXPECT_NE(widget, nullptr) << control.name();
    return widget;
}

// The text a tool-tip shows: Qt takes a tip that looks like HTML for rich text.
QString shownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

class QtSmokeTest : public ::testing::Test
{
protected:
    QtSmokeTest() : view(program.window()) { view.show(); }

    Program program;
    FormView view;
};

TEST_F(QtSmokeTest, EveryControlOfTheWindowHasAWidgetAtItsPlace)
{
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Velmora v1.07"));
    EXPECT_EQ(view.size(), QSize(951, 763));
    for (const auto& control : program.window().controls()) {
        if (control->kind() == forms::ControlKind::Timer) continue;
        SCOPED_TRACE(control->name());
        const QWidget* widget = view.widgetOf(*control);
        ASSERT_NE(widget, nullptr);
        const forms::Bounds& b = control->bounds();
        EXPECT_EQ(widget->geometry(), QRect(b.left, b.top, b.width, b.height));
        EXPECT_EQ(widget->isVisibleTo(&view), control->showing());
    }
    EXPECT_EQ(widgetFor<QRadioButton>(view, program.window().RBManual)->text(),
              QStringLiteral("Ручная"));
    EXPECT_EQ(widgetFor<QLabel>(view, program.window().Str1)->text(), QString(QChar(0x2193)));
}

TEST_F(QtSmokeTest, ClickingTheConnectButtonReachesTheModelAndItsCaptionComesBack)
{
    program.devices().addDevice("COM1");
    auto* box = widgetFor<QComboBox>(view, program.window().ComPort);
    box->setCurrentIndex(0);
    emit box->activated(0); // the user's pick
    auto* connect = widgetFor<QPushButton>(view, program.window().BTConnect);

    QTest::mouseClick(connect, Qt::LeftButton);

    EXPECT_TRUE(program.main().portLink.isOpen());
    EXPECT_EQ(connect->text(), QStringLiteral("Disconnect"));
    EXPECT_FALSE(box->isEnabled());

    program.window().BTLog.setCaption("Clear all");
    EXPECT_EQ(widgetFor<QPushButton>(view, program.window().BTLog)->text(),
              QStringLiteral("Clear all"));
}

TEST_F(QtSmokeTest, TypingGoesThroughTheKeyHandlerAndTheTypingLimit)
{
    auto& w = program.window();
    w.MainStrCmd.onKeyPress = [](char& key) {
        if (key == 'x') key = 0;
    };
    auto* command = widgetFor<QLineEdit>(view, w.MainStrCmd);
    command->setFocus();
    QTest::keyClicks(command, QStringLiteral("axb"));
    QTest::sendKeyEvent(QTest::Click, command, Qt::Key_unknown, QStringLiteral("Ж"),
                        Qt::NoModifier);
    EXPECT_EQ(w.MainStrCmd.text(), "ab\xC6");
    EXPECT_EQ(command->text(), QStringLiteral("abЖ"));

    auto* period = widgetFor<QLineEdit>(view, w.PeriodTX);
    period->clear();
    w.PeriodTX.setText("");
    QTest::keyClicks(period, QStringLiteral("1234567"));
    EXPECT_EQ(w.PeriodTX.text(), "12345");

    w.PeriodTX.setText("a text the code puts in, longer than five"); // limits bind the user only
    EXPECT_EQ(period->text(), QStringLiteral("a text the code puts in, longer than five"));
}

TEST_F(QtSmokeTest, PastedAndDroppedTextGoesThroughTheKeyFilterAndTheTypingLimit)
{
    auto& w = program.window();
    auto* period = widgetFor<QLineEdit>(view, w.PeriodTX);
    period->setFocus();
    // Ctrl+V as the desktop delivers it: its text is the control character, not a "v".
    const auto pasteOverAll = [&](const QString& text) {
        period->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::sendKeyEvent(QTest::Click, period, Qt::Key_V, QString(QChar(0x16)),
                            Qt::ControlModifier);
    };
    pasteOverAll(QStringLiteral("-5"));
    EXPECT_EQ(w.PeriodTX.text(), "5");
    EXPECT_EQ(period->text(), QStringLiteral("5"));
    pasteOverAll(QStringLiteral("12a"));
    EXPECT_EQ(w.PeriodTX.text(), "12");
    EXPECT_EQ(period->text(), QStringLiteral("12"));

    // The paste went in at the caret, and the widget's undo takes it back.
    period->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("x3"));
    QTest::keyClick(period, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.PeriodTX.text(), "132");
    EXPECT_EQ(period->cursorPosition(), 2);
    period->undo();
    EXPECT_EQ(w.PeriodTX.text(), "12");

    // The context menu's Paste.
    period->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("7b"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                period->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(period, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* pasteAction = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) pasteAction = action;
    ASSERT_NE(pasteAction, nullptr);
    pasteAction->trigger();
    menu->close();
    EXPECT_EQ(w.PeriodTX.text(), "7");

    // Text dropped from elsewhere, at the end of the field.
    QMimeData dragged;
    dragged.setText(QStringLiteral("-9x"));
    const QPointF end(period->width() - 2, period->height() / 2);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(period, &enter);
    QDropEvent drop(end, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(period, &drop);
    EXPECT_EQ(w.PeriodTX.text(), "79");
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction); // whatever it came from keeps its text

    // An over-long paste into a field with a typing limit is cut to the limit.
    auto* filter = widgetFor<QLineEdit>(view, w.FiltrLog);
    filter->setFocus();
    QApplication::clipboard()->setText(QString(300, QLatin1Char('f')));
    QTest::keySequence(filter, QKeySequence::Paste);
    EXPECT_EQ(w.FiltrLog.text(), std::string(250, 'f'));
    EXPECT_EQ(filter->text(), QString(250, QLatin1Char('f')));
}

TEST_F(QtSmokeTest, ALineBreakPastedIntoTheCommandLineSendsNothing)
{
    auto& w = program.window();
    MemoryDevice& device = program.devices().addDevice("COM3");
    program.connectTo("COM3");
    ASSERT_TRUE(program.main().portLink.isOpen());
    auto* line = widgetFor<QLineEdit>(view, w.MainStrCmd);
    line->setFocus();
    line->clear();
    w.MainStrCmd.setText("");
    QApplication::clipboard()->setText(QStringLiteral("AT+GMR\r\n"));
    QTest::keySequence(line, QKeySequence::Paste);
    EXPECT_EQ(w.MainStrCmd.text(), "AT+GMR");
    EXPECT_EQ(device.written, "");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(device.written, "AT+GMR\r");
}

TEST_F(QtSmokeTest, AnAmpersandInAMacroNameIsDrawnAndTakesNoShortcut)
{
    auto& w = program.window();
    MemoryDevice& device = program.devices().addDevice("COM5");
    program.connectTo("COM5");
    ASSERT_TRUE(program.main().portLink.isOpen());
    auto& store = program.main().MacroStore;
    store.SetMacroName(1, 1, "AT&V");
    store.SetMacroCommand(1, 1, "AT&V");
    store.SetMacroName(1, 2, "bold");
    store.SetMacroCommand(1, 2, "<b>x</b>");
    program.main().macroPanel.ReadListCmd(1);
    w.RBSel.user().click(); // a macro button sends as it is pressed
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    auto* button = widgetFor<QPushButton>(view, *w.macroButtons[0]);
    EXPECT_EQ(button->text(), QStringLiteral("AT&&V")); // Qt draws "&&" as one "&"
    EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    EXPECT_FALSE(button->isDown()); // a shortcut presses the button at once, clicks it soon after
    QApplication::processEvents();
    EXPECT_EQ(device.written, "");

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(device.written, "AT&V\r");

    // The tip shows the command as it stands.
    EXPECT_EQ(shownToolTip(widgetFor<QPushButton>(view, *w.macroButtons[1])->toolTip()),
              QStringLiteral("<b>x</b>"));

    w.CiklSend.setCaption("A&B");
    EXPECT_TRUE(QKeySequence::mnemonic(widgetFor<QCheckBox>(view, w.CiklSend)->text()).isEmpty());
}

TEST(QtLiteralTextTest, ATipThatLooksLikeHtmlReadsAsItsPlainText)
{
    for (const QString& plain :
         {QStringLiteral("<b>"), QStringLiteral("<i>AT</i>\nsecond  line"),
          QStringLiteral("1 < 2 & 3 > 2"), QStringLiteral("&amp; <br>"), QStringLiteral("AT")}) {
        SCOPED_TRACE(plain.toStdString());
        EXPECT_EQ(shownToolTip(literalToolTip(plain)), plain);
    }
    EXPECT_EQ(literalCaption(QStringLiteral("AT&&F & AT&W")), QStringLiteral("AT&&&&F && AT&&W"));
}

TEST_F(QtSmokeTest, APastedCommandOfAHundredThousandCharactersGoesOutWholeAsOneFrame)
{
    auto& w = program.window();
    MemoryDevice& device = program.devices().addDevice("COM4");
    program.connectTo("COM4");
    ASSERT_TRUE(program.main().portLink.isOpen());
    w.AddStrCmd.setText("$0D$0A");

    std::string command;
    for (int k = 0; command.size() < 100'000 - 4; ++k)
        command += std::to_string(k % 10);
    command += "TAIL"; // what a cut at the widget's default limit would lose
    ASSERT_EQ(command.size(), 100'000u);
    QApplication::clipboard()->setText(QString::fromLatin1(command));
    auto* line = widgetFor<QLineEdit>(view, w.MainStrCmd);
    line->setFocus();
    QTest::keySequence(line, QKeySequence::Paste);
    ASSERT_EQ(w.MainStrCmd.text().size(), command.size());
    QTest::keyClick(line, Qt::Key_Return);

    EXPECT_EQ(device.written, command + "\r\n");
    EXPECT_EQ(program.main().statistics.SentPacketCount(), 1);

    // Text the program puts into a drop-down is not cut either.
    const std::string portName(40'000, 'p');
    w.ComPort.setText(portName);
    EXPECT_EQ(widgetFor<QComboBox>(view, w.ComPort)->currentText().size(), 40'000);
}

TEST_F(QtSmokeTest, ModelChangesReachTheirWidgets)
{
    auto& w = program.window();
    w.MainWindow.append("first line");
    w.MainWindow.append("second line");
    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);
    QTest::keySequence(log, QKeySequence::SelectAll);
    EXPECT_EQ(log->selectedText(), QStringLiteral("first line\nsecond line"));
    // The log is redrawn from the model's lines at most every few milliseconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log->verticalScrollBar()->maximum() == 0; }, 5000));

    w.CiklSend.setVisible(true);
    w.CiklSend.setChecked(true);
    EXPECT_TRUE(widgetFor<QCheckBox>(view, w.CiklSend)->isVisible());
    EXPECT_TRUE(widgetFor<QCheckBox>(view, w.CiklSend)->isChecked());

    w.ComPort.setColor(forms::colors::kLime);
    EXPECT_EQ(widgetFor<QComboBox>(view, w.ComPort)->palette().color(QPalette::Base),
              QColor(0, 255, 0));

    auto* hex = widgetFor<QRadioButton>(view, w.RBHEX);
    QTest::mouseClick(hex, Qt::LeftButton);
    EXPECT_TRUE(w.RBHEX.checked());
    EXPECT_FALSE(widgetFor<QRadioButton>(view, w.RBASCII)->isChecked());
}

TEST_F(QtSmokeTest, TheLogDrawsEachControlCharacterAsASymbolOfItsOwnButNotTheCrThatEndsALine)
{
    auto& w = program.window();
    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);
    const auto picture = [&](const std::string& line) {
        w.MainWindow.clear();
        w.MainWindow.append(line);
        return log->viewport()->grab().toImage();
    };

    // The line break stands for the CR that ends a line.
    EXPECT_TRUE(picture("OK\r") == picture("OK"));
    EXPECT_TRUE(picture("\r") == picture(""));

    // Every other control character is drawn, each differently: the symbols need no glyphs from
    // the typeface, whose missing glyphs would all look alike.
    std::vector<QImage> seen = {picture("OKK")};
    for (const char control : {'\0', '\x01', '\x02', '\t', '\n', '\r', '\x1b', '\x7f'}) {
        SCOPED_TRACE(static_cast<int>(control));
        const QImage image = picture(std::string("OK") + control + "K");
        for (const QImage& other : seen)
            EXPECT_FALSE(image == other);
        seen.push_back(image);
    }
}

TEST_F(QtSmokeTest, TextCopiedFromTheLogHoldsItsControlCharactersButNotTheCrsThatEndLines)
{
    auto& w = program.window();
    w.MainWindow.append(" [ 10:00:00:000 < ] OK\r");
    w.MainWindow.append("a\x1b[0m\tb\r\r"); // the first CR is inside the line, and drawn
    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);

    QTest::keySequence(log, QKeySequence::SelectAll);
    QTest::keySequence(log, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral(" [ 10:00:00:000 < ] OK\na\x1b[0m\tb\r"));

    const int secondRow = log->fontMetrics().lineSpacing() + 2;
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, QPoint(20, secondRow));
    EXPECT_EQ(log->selectedText(), QStringLiteral("a\x1b[0m\tb\r"));
    EXPECT_EQ(w.MainWindow.lines()[0], " [ 10:00:00:000 < ] OK\r"); // the line keeps its CR
}

// A line a device sent in UTF-8 is drawn as the same characters as the program's own
// Windows-1251 text, control symbols and all, and copied as them; the frozen copy shows it too.
TEST_F(QtSmokeTest, AUtf8LineIsDrawnAndCopiedAsItsCharacters)
{
    using forms::LineEncoding;
    auto& w = program.window();
    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);
    const auto picture = [&](const std::string& line, LineEncoding encoding) {
        w.MainWindow.clear();
        w.MainWindow.append(line, encoding);
        QApplication::processEvents();
        return log->viewport()->grab().toImage();
    };
    const std::string utf8 = "Пр\x1bи\tвет №5\r";
    const std::string cp1251 = "Пр\x1bи\tвет №5\r"_cp1251;
    EXPECT_TRUE(picture(utf8, LineEncoding::Utf8) == picture(cp1251, LineEncoding::Windows1251));
    EXPECT_FALSE(picture(utf8, LineEncoding::Windows1251) ==
                 picture(cp1251, LineEncoding::Windows1251));

    w.MainWindow.clear();
    w.MainWindow.append("°C Привет 😀 end", LineEncoding::Utf8);
    w.MainWindow.append(cp1251, LineEncoding::Windows1251);
    QTest::keySequence(log, QKeySequence::SelectAll);
    QTest::keySequence(log, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("°C Привет 😀 end\nПр\x1bи\tвет №5"));
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, QPoint(20, 2));
    EXPECT_EQ(log->selectedText(), QStringLiteral("°C Привет 😀 end"));

    w.StartStop.user().click();
    auto* frozen = widgetFor<SymbolTextEdit>(view, w.SecondWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frozen->blockCount() == 4; }, 5000));
    EXPECT_TRUE(
        frozen->realText().startsWith(QStringLiteral("°C Привет 😀 end\nПр\x1bи\tвет №5\n")));
}

// A device's UTF-8 text that the receive time-out cuts inside a character, or that holds a line
// feed inside one, still shows as its characters; the few bytes of a cut character show as their
// Windows-1251 characters, drawn and copied so, and the filter finds them.
TEST_F(QtSmokeTest, AUtf8LineCutInsideACharacterShowsAsItsCharactersOnBothSidesOfTheCut)
{
    using namespace std::chrono_literals;
    auto& w = program.window();
    MemoryDevice& device = program.devices().addDevice("COM6");
    program.connectTo("COM6");
    ASSERT_TRUE(program.main().portLink.isOpen());
    program.main().receive.setRxTimeoutMs(10);
    const std::string text = "°C Привет\r\n";
    for (const std::string& packet : {text.substr(0, 9), text.substr(9), // cut inside "и"
                                      std::string("t=25\xC2\n\xB0"
                                                  "C")}) {
        device.arrive(packet);
        program.clock().advance(20ms);
    }
    ASSERT_EQ(w.MainWindow.lineCount(), 3u);

    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);
    QTest::keySequence(log, QKeySequence::SelectAll);
    QTest::keySequence(log, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("°C ПрР\nёвет\nt=25°C"));
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, QPoint(2, 2)); // selects nothing
    QApplication::processEvents();
    const QImage received = log->viewport()->grab().toImage();

    const std::vector<std::string> lines = w.MainWindow.lines();
    w.MainWindow.clear();
    for (const std::string& shown : {"°C ПрР"_cp1251, "ёвет\r"_cp1251, "t=25°C"_cp1251})
        w.MainWindow.append(shown); // the program's own Windows-1251
    QApplication::processEvents();
    EXPECT_TRUE(log->viewport()->grab().toImage() == received);

    // The filter finds the cut character's Windows-1251 letter where the window shows it.
    w.MainWindow.clear();
    w.FiltrLog.user().type("ПрР"_cp1251);
    device.arrive(text.substr(0, 9));
    program.clock().advance(20ms);
    EXPECT_EQ(w.MainWindow.lines(), std::vector<std::string>{lines[0]});
}

TEST_F(QtSmokeTest, TheFrozenCopyShowsControlCharactersAsSymbolsAndGivesThemBack)
{
    auto& w = program.window();
    w.MainWindow.append("OK\r");
    w.MainWindow.append("a\x1b[0m\tb");
    QTest::mouseClick(widgetFor<QPushButton>(view, w.StartStop), Qt::LeftButton);
    auto* frozen = widgetFor<QPlainTextEdit>(view, w.SecondWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frozen->blockCount() == 4; }, 5000));

    // The document holds neither the control characters nor pictures of them that a typeface
    // would have to draw: each is an object that the window draws as a symbol.
    const QChar symbol = QChar::ObjectReplacementCharacter;
    EXPECT_EQ(frozen->toPlainText(), QStringLiteral("OK\na") + symbol + QStringLiteral("[0m") +
                                         symbol +
                                         QStringLiteral("b\n\n>>>>>>>>>> STOP <<<<<<<<<<"));

    // Each takes room in its line, as wide as a short name.
    QTextCursor cursor(frozen->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::NextCharacter); // after "a"
    const int beforeSymbol = frozen->cursorRect(cursor).x();
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_GE(frozen->cursorRect(cursor).x() - beforeSymbol,
              frozen->fontMetrics().horizontalAdvance(QStringLiteral("CR")));

    frozen->selectAll();
    frozen->copy();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("OK\na\x1b[0m\tb\n\n>>>>>>>>>> STOP <<<<<<<<<<"));

    // The user's edits reach the frozen copy's lines with the control characters intact.
    frozen->moveCursor(QTextCursor::End);
    QTest::keyClicks(frozen, QStringLiteral("!"));
    EXPECT_EQ(w.SecondWindow.lines(),
              (std::vector<std::string>{"OK", "a\x1b[0m\tb", "", ">>>>>>>>>> STOP <<<<<<<<<<!"}));
}

// The mouse over a control without a topic of its own leaves the help lines alone; over a
// panel's empty area it empties them.
TEST_F(QtSmokeTest, TheMouseOverAPlainLabelDoesNotReachThePanelBeneathIt)
{
    auto& w = program.window();
    w.BTConnect.user().mouseMove();
    const std::string title = w.helpLines[0]->caption();
    ASSERT_FALSE(title.empty());

    auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    moveOver(view.widgetOf(w.SriftText));
    EXPECT_EQ(w.helpLines[0]->caption(), title);
    moveOver(view.widgetOf(w.Panel1));
    EXPECT_EQ(w.helpLines[0]->caption(), "");
}

// The window on the screen with the real dialogs, which run modal windows with exec().
class QtModalTest : public ::testing::Test
{
protected:
    QtModalTest() : program(withDialogs(dialogs)), view(program.window())
    {
        dialogs.setOwner(&view);
        view.show();
    }

    static Program::Options withDialogs(QtDialogs& dialogs)
    {
        Program::Options options;
        options.dialogs = &dialogs;
        return options;
    }

    QtDialogs dialogs;
    Program program;
    FormView view;
};

// The help editor is a real modal window: typed into, widened, and closed by Enter in its last
// help line, while the main window waits for it.
TEST_F(QtModalTest, TheModalHelpEditorTakesTypingFollowsItsWidthAndClosesOnEnter)
{
    auto& w = program.window();
    w.EditAllCmd.user().click();

    QString title;
    int widthAfterWidening = 0;
    bool closedByEnter = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        const auto boxes = dialog->findChildren<QLineEdit*>();
        ASSERT_EQ(boxes.size(), 14);
        QLineEdit* name = boxes[12]; // created after the twelve help lines
        QTest::keyClicks(name, QStringLiteral("ping"));
        for (const QChar letter : QStringLiteral("Пинг"))
            QTest::sendKeyEvent(QTest::Click, boxes[0], Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        dialog->resize(dialog->width() + 40, dialog->height());
        QApplication::processEvents();
        widthAfterWidening = boxes[0]->width();
        QTest::keyClick(boxes[11], Qt::Key_Return);
        QApplication::processEvents();
        closedByEnter = !dialog->isVisible();
    });
    w.macroEdits[0]->user().mouseMove(); // as the pointer always does before a double click
    w.macroEdits[0]->user().dblClick();

    EXPECT_EQ(title, QStringLiteral("Редактор макроса"));
    EXPECT_EQ(program.main().MacroStore.GetMacroName(1, 1), "ping");
    EXPECT_EQ(program.main().MacroStore.MacroHelp(1, 1, 1), "\xCF\xE8\xED\xE3"); // Пинг
    EXPECT_EQ(widthAfterWidening, 401);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w.macroEdits[0]->color(), forms::colors::kWindow);
}

// The line settings: the port box's context menu (also while the box is locked) and the window's
// keys open the window modally; its drop-downs reach the port link, its close button closes it.
TEST_F(QtModalTest, ThePortBoxsMenuAndTheKeysOpenTheLineSettingsWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto& w = program.window();
    auto* port = widgetFor<QComboBox>(view, w.ComPort);
    ASSERT_NE(port, nullptr);

    // The menu: the text field's own entries, then the window's.
    // Timers of the test's own, so that none outlives it should a window not open.
    QTimer menuCloser;
    menuCloser.setSingleShot(true);
    QStringList entries;
    QObject::connect(&menuCloser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) entries.push_back(action->text());
        menu->close();
    });
    menuCloser.start(0);
    w.ComPort.setEnabled(false); // as while connected
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 port->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(port, &rightClick);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.back(),
              QStringLiteral("Чётность, управление потоком, DTR и RTS... (Ctrl+Shift+P)"));

    w.ComPort.setEnabled(true);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTimer dialogScript;
    dialogScript.setSingleShot(true);
    QString title;
    bool closed = false;
    QObject::connect(&dialogScript, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        const auto boxes = dialog->findChildren<QComboBox*>();
        ASSERT_EQ(boxes.size(), 4);
        boxes[0]->setCurrentIndex(2);
        emit boxes[0]->activated(2); // "чёт (E)", as a pick from the list
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Закрыть"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QApplication::processEvents();
        closed = !dialog->isVisible();
    });
    dialogScript.start(0);
    QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_EQ(title, QStringLiteral("Линия порта (Ctrl+Shift+P)"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(program.main().portLink.lineOptions().parity, Parity::Even);
    EXPECT_EQ(w.ComPort.hint(), "Port: 8E1" + serial::kPortHintHowToChange);
    EXPECT_TRUE(
        port->toolTip().startsWith(QStringLiteral("Port: 8E1\nRight-click or Ctrl+Shift+P")));
}

// Every rate the baud box offers shows whole in its 61 pixels: the program's style gives the
// text the room of a narrower arrow, and a text still a little too wide is drawn a pixel smaller.
// A port's long path keeps the size and scrolls, as it always has.
TEST_F(QtSmokeTest, EveryRateOfTheBaudBoxShowsWhole)
{
    auto* baud = widgetFor<QComboBox>(view, program.window().BaudRate);
    ASSERT_NE(baud, nullptr);
    QLineEdit* text = baud->lineEdit();
    const int fullSize = baud->font().pixelSize();
    for (const std::string& rate : program.window().BaudRate.items()) {
        SCOPED_TRACE(rate);
        program.window().BaudRate.user().editText(rate);
        QApplication::processEvents();
        EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(text->text()),
                  text->contentsRect().width() - 4);
        EXPECT_GE(text->font().pixelSize(), fullSize - 1);
    }
    auto* port = widgetFor<QComboBox>(view, program.window().ComPort);
    program.window().ComPort.user().editText("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    QApplication::processEvents();
    EXPECT_EQ(port->lineEdit()->font().pixelSize(), port->font().pixelSize());
}

TEST(QtDialogsTest, AMessageShowsWhatItQuotesAsItStands)
{
    QtDialogs dialogs;
    std::vector<Qt::TextFormat> formats;
    const auto closeTheBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        formats.push_back(box->textFormat());
        box->reject();
    };
    QTimer::singleShot(0, closeTheBox);
    dialogs.message("'<b>12</b>' is not a valid integer value");
    QTimer::singleShot(0, closeTheBox);
    dialogs.askYesNoCancel("<i>COM1</i>?");
    EXPECT_EQ(formats, (std::vector<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

TEST(QtReceiveTest, BytesFromAPseudoTerminalReachTheLogThroughTheEventLoop)
{
    test::PtyPeer peer;
    Program program({.systemPorts = {}, .serial = Program::Serial::Real, .start = true});
    FormView view(program.window());
    view.show();
    auto& w = program.window();
    auto& subsystems = program.main();
    subsystems.receive.setRxTimeoutMs(-1); // the test's clock stands still: every read is a packet
    program.connectTo(peer.portPath());
    ASSERT_TRUE(subsystems.portLink.isOpen());

    // The loop sleeps on the port and wakes when the bytes arrive.
    peer.send("hello\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.MainWindow.lineCount() == 1; }, 5000));
    EXPECT_EQ(w.MainWindow.lines(), std::vector<std::string>{"hello\r"});

    w.MainStrCmd.setText("AT");
    w.AddStrCmd.setText("$0D$0A");
    QTest::keyClick(dynamic_cast<QWidget*>(view.widgetOf(w.MainStrCmd)), Qt::Key_Return);
    EXPECT_EQ(peer.receive(4), "AT\r\n");
}

// A device that sends UTF-8 "Привет" shows "Привет"; one that sends Windows-1251 too.
TEST(QtReceiveTest, ADeviceThatSpeaksUtf8OrWindows1251ShowsItsWords)
{
    test::PtyPeer peer;
    Program program({.systemPorts = {}, .serial = Program::Serial::Real, .start = true});
    FormView view(program.window());
    view.show();
    auto& w = program.window();
    program.main().receive.setRxTimeoutMs(-1); // every read is a packet
    program.connectTo(peer.portPath());
    ASSERT_TRUE(program.main().portLink.isOpen());

    peer.send("Привет\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.MainWindow.lineCount() == 1; }, 5000));
    peer.send("\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.MainWindow.lineCount() == 2; }, 5000));

    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);
    QTest::keySequence(log, QKeySequence::SelectAll);
    EXPECT_EQ(log->selectedText(), QStringLiteral("Привет\nПривет"));
}

TEST_F(QtSmokeTest, ResizingTheWindowLaysTheControlsOutByTheModelsRules)
{
    auto& w = program.window();
    view.resize(951 + 70, 763 + 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == 959 + 70; }, 5000));
    EXPECT_EQ(w.height(), 790 + 100);
    EXPECT_EQ(view.widgetOf(w.MainStrCmd)->geometry(), QRect(8, 6, 711, 19));
    EXPECT_EQ(view.widgetOf(*w.macroButtons[40])->geometry(), QRect(498, 72, 221, 25));
    EXPECT_EQ(view.widgetOf(w.MainWindow)->geometry(), QRect(4, 28, 1007, 475));
    EXPECT_EQ(view.widgetOf(w.MainPanel)->geometry(), QRect(4, 552, 1007, 297));
    EXPECT_EQ(view.widgetOf(w.PStats)->geometry(), QRect(738, 1, 268, 43));

    // No smaller than the model's minimum.
    EXPECT_EQ(view.minimumSize(), QSize(w.minimumWidth() - FormView::kFrameWidth,
                                        w.minimumHeight() - FormView::kFrameHeight));
}

// A log that follows new lines at the bottom goes on following them after the window was
// made shorter, and taller again.
TEST_F(QtSmokeTest, TheLogFollowsNewLinesWhateverHeightTheWindowTakes)
{
    auto& w = program.window();
    auto* log = widgetFor<LogLinesView>(view, w.MainWindow);
    QScrollBar* vertical = log->verticalScrollBar();
    const auto atBottomWithLines = [&](std::size_t lines) {
        while (w.MainWindow.lineCount() < lines)
            w.MainWindow.append("line " + std::to_string(w.MainWindow.lineCount()));
        return QTest::qWaitFor(
            [&] { return vertical->maximum() > 0 && vertical->value() == vertical->maximum(); },
            5000);
    };
    ASSERT_TRUE(atBottomWithLines(200));
    for (const int height : {763 - 200, 763 + 100, 763 - 150}) {
        SCOPED_TRACE(height);
        view.resize(view.width(), height);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.height() == height + 27; }, 5000));
        EXPECT_TRUE(atBottomWithLines(w.MainWindow.lineCount() + 5));
    }
}

TEST(QtColoursTest, TheDesktopsTextColourGivesWayOnlyWhereItWouldNotBeRead)
{
    const QColor aqua(0, 255, 255);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    EXPECT_EQ(readableOn(white, aqua), black); // a dark theme's text on a bright scheme
    EXPECT_EQ(readableOn(black, aqua), black);
    EXPECT_EQ(readableOn(white, black), white);
    EXPECT_EQ(readableOn(QColor(40, 40, 40), QColor(30, 30, 30)), white);
    EXPECT_EQ(readableOn(QColor(0, 0, 255), QColor(255, 255, 255)), QColor(0, 0, 255));
}

TEST(QtFontsTest, ASizeOutsideWhatTheArrowsReachIsDrawnAtTheNearestOneTheyDo)
{
    forms::Font font;
    const auto pixelsAt = [&](int size) {
        font.size = size;
        return toQt(font).pixelSize();
    };
    EXPECT_EQ(pixelsAt(8), 11);
    EXPECT_EQ(pixelsAt(0), pixelsAt(2));
    EXPECT_EQ(pixelsAt(-40), pixelsAt(2));
    EXPECT_EQ(pixelsAt(100000), pixelsAt(100));
}

TEST_F(QtSmokeTest, QtTimersDriveTheModelsTimers)
{
    auto& w = program.window();
    ASSERT_EQ(w.TextTime.caption(), "");
    // The housekeeping tick runs from the event loop and shows the (virtual) clock's time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.TextTime.caption().empty(); }, 5000));
    EXPECT_EQ(w.TextTime.caption(), "10:00:00");
}

TEST_F(QtSmokeTest, TheHistoryDropDownAndTheTemplatePickerTakeTheirKeys)
{
    auto& w = program.window();
    program.main().history.remember("ATI");
    program.main().history.remember("AT");
    auto* command = widgetFor<QLineEdit>(view, w.MainStrCmd);
    command->setFocus();
    QTest::keyRelease(command, Qt::Key_Down);
    auto* dropDown = widgetFor<QListWidget>(view, w.FastOldCmd);
    ASSERT_TRUE(dropDown->isVisible());
    EXPECT_EQ(dropDown->count(), 2);

    // The list took the focus with nothing picked: Enter takes nothing.
    QTest::keyClick(dropDown, Qt::Key_Return);
    EXPECT_TRUE(dropDown->isVisible());
    QTest::keyClick(dropDown, Qt::Key_Down);
    EXPECT_EQ(w.FastOldCmd.itemIndex(), 0); // the first arrow picks the first line
    QTest::keyClick(dropDown, Qt::Key_Down);
    EXPECT_EQ(w.FastOldCmd.itemIndex(), 1);
    QTest::keyClick(dropDown, Qt::Key_Return);
    EXPECT_FALSE(dropDown->isVisible());
    EXPECT_EQ(command->text(), QStringLiteral("ATI"));

    auto* tail = widgetFor<QLineEdit>(view, w.AddStrCmd);
    tail->setFocus();
    QTest::keyRelease(tail, Qt::Key_Down);
    auto* picker = widgetFor<QListWidget>(view, w.LBTail);
    ASSERT_TRUE(picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(tail->text(), QStringLiteral("[SUM_8(0..n)]"));
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(QtSmokeTest, ClickingTheSameCommandLineTwiceSendsItTwice)
{
    auto& w = program.window();
    MemoryDevice& device = program.devices().addDevice("COM2");
    program.connectTo("COM2");
    w.RBSel.setChecked(true);
    w.OldCmdList.setItems({"A1", "A2"});
    w.OldCmdList.setVisible(true);
    auto* list = widgetFor<QListWidget>(view, w.OldCmdList);
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(device.written, "A2\rA2\r");
}

} // namespace
} // namespace velmora::qtview

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(velmora::qtview::makeProgramStyle()); // as the program draws itself
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
