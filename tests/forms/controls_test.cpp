// The toolkit semantics the program relies on, exercised through a small window of its own.
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/list_box.h"
#include "forms/memo.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "forms/user_input.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace velmora::forms {
namespace {

// Records every notification in arrival order, so tests can compare whole sequences: property
// changes in changes, and, for each append, the index of its first new line in appendedFrom.
struct RecordingObserver : ControlObserver
{
    void propertyChanged(Property property) override { changes.push_back(property); }
    void linesAppended(std::size_t firstNewLine) override { appendedFrom.push_back(firstNewLine); }
    std::vector<Property> changes;
    std::vector<std::size_t> appendedFrom;
};

class ControlsTest : public ::testing::Test
{
protected:
    // The window is shown up front because the simulated user acts only on a shown window; the
    // context-menu and shortcut tests hide it to check exactly that.
    ControlsTest() { window.setVisible(true); }

    // Declared before boundary and window because members are built in declaration order: messages
    // must exist when boundary stores its handler, and boundary must exist when window takes it.
    std::vector<std::string> messages;
    // The text of every error the boundary catches ends up in messages, which the context-menu
    // test checks.
    EventBoundary boundary{[this](const std::string& text) { messages.push_back(text); }};
    Form window{boundary, "Window"};
    // Controls are added under this panel, so hiding or disabling it reaches all of them.
    Panel& panel = window.add<Panel>(window, "Panel");
    // Handlers append here, and tests compare the whole list to check both order and that no
    // handler ran twice.
    std::vector<std::string> events;
};

TEST_F(ControlsTest, CodeAndUserBothRunTheChangeHandlerOfAnEditBox)
{
    Edit& edit = window.add<Edit>(panel, "Edit");
    edit.onChange = [&] { events.push_back("change:" + edit.text()); };

    // Sets the text to "AT", running onChange once. The identical second call changes nothing and
    // runs nothing, and typing "I" appends at the end, giving "ATI" and a second change.
    edit.setText("AT");
    edit.setText("AT"); // no change, no handler
    edit.user().type("I");

    EXPECT_EQ(events, (std::vector<std::string>{"change:AT", "change:ATI"}));
}

TEST_F(ControlsTest, TypingLimitBindsTheUserButNotTheCode)
{
    Edit& edit = window.add<Edit>(panel, "Edit");
    edit.setTypingLimit(5);

    // The limit of 5 binds only the user's path: setText stores all 23 characters.
    edit.setText("a text longer than five");
    EXPECT_EQ(edit.text(), "a text longer than five");

    edit.setText("");
    edit.user().type("1234567");
    EXPECT_EQ(edit.text(), "12345");
    // An edit that would leave six characters is refused as a whole rather than cut, so the text
    // stays "12345".
    edit.user().editText("123456"); // a paste that would pass the limit
    EXPECT_EQ(edit.text(), "12345");
    // Backspace removes the 5 and makes room, so the 9 goes in: "12349".
    edit.user().type("\b9");
    EXPECT_EQ(edit.text(), "12349");
}

TEST_F(ControlsTest, KeyPressHandlerSeesEachCharacterAndMaySwallowIt)
{
    Edit& edit = window.add<Edit>(panel, "Edit");
    std::string seen;
    // The handler gets the character by reference. Setting it to 0 swallows it, so 'x' never
    // reaches the text.
    edit.onKeyPress = [&](char& key) {
        seen += key;
        if (key == 'x') key = 0;
        // Enter reaches the handler but is not inserted, so the handler sees "ab".
        if (key == '\r') events.push_back("enter with " + edit.text());
    };
    edit.user().type("axb\r");

    EXPECT_EQ(seen, "axb\r");
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(events, std::vector<std::string>{"enter with ab"});
    // pressKey returns the character as the handler left it: 0 for a swallowed 'x', the key itself
    // otherwise.
    EXPECT_EQ(edit.user().pressKey('x'), 0);
    EXPECT_EQ(edit.user().pressKey('y'), 'y');
}

TEST_F(ControlsTest, KeyUpDeliversTheVirtualKeyCode)
{
    Edit& edit = window.add<Edit>(panel, "Edit");
    int received = 0;
    // The handler receives the integer passed to keyUp unchanged.
    edit.onKeyUp = [&](int key) { received = key; };
    edit.user().keyUp(40);
    EXPECT_EQ(received, 40);
}

TEST_F(ControlsTest, CheckingARadioButtonFromCodeRunsItsClickAndUnchecksItsSiblings)
{
    RadioButton& first = window.add<RadioButton>(panel, "First");
    RadioButton& second = window.add<RadioButton>(panel, "Second");
    Panel& otherGroup = window.add<Panel>(window, "OtherGroup");
    RadioButton& elsewhere = window.add<RadioButton>(otherGroup, "Elsewhere");
    first.onClick = [&] { events.push_back("first"); };
    second.onClick = [&] { events.push_back("second"); };
    // elsewhere sits in a different panel, so it belongs to another group. It is checked before
    // any handler is set, so it adds no event.
    elsewhere.setChecked(true);

    // Checking from code runs first's click handler, just as a user click would.
    first.setChecked(true);
    // The click unchecks first, which shares the panel, and runs only second's handler.
    second.user().click();
    second.user().click(); // already checked: nothing happens

    EXPECT_FALSE(first.checked());
    EXPECT_TRUE(second.checked());
    EXPECT_TRUE(elsewhere.checked());
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControlsTest, ACheckBoxRunsItsClickWheneverItsStateChanges)
{
    CheckBox& box = window.add<CheckBox>(panel, "Box");
    // The handler reads the new state. setChecked(true) gives "on", the repeated call changes
    // nothing and runs nothing, and the click toggles the box to "off".
    box.onClick = [&] { events.push_back(box.checked() ? "on" : "off"); };
    box.setChecked(true);
    box.setChecked(true);
    box.user().click();
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off"}));
}

TEST_F(ControlsTest, SelectingFromCodeRunsNoHandlerButTheUsersPickDoes)
{
    ComboBox& combo = window.add<ComboBox>(panel, "Combo");
    ListBox& list = window.add<ListBox>(panel, "List");
    combo.setItems({"1200", "9600"});
    list.setItems({"a", "b"});
    combo.onClick = [&] { events.push_back("combo click " + combo.text()); };
    combo.onChange = [&] { events.push_back("combo change " + combo.text()); };
    list.onClick = [&] { events.push_back("list click " + std::to_string(list.itemIndex())); };

    // Selecting from code moves the text along (to "9600") yet runs no handler.
    combo.setItemIndex(1);
    list.setItemIndex(1);
    EXPECT_EQ(combo.text(), "9600");
    EXPECT_TRUE(events.empty());

    // A user pick on the combo runs onClick and then onChange, both seeing the new text; the list
    // runs onClick with the new index.
    combo.user().select(0);
    list.user().select(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"combo click 1200", "combo change 1200", "list click 0"}));
}

TEST_F(ControlsTest, TextTypedIntoADropDownSelectsTheEntryThatReadsTheSame)
{
    ComboBox& combo = window.add<ComboBox>(panel, "Combo");
    combo.setItems({"5", "6", "7", "8"});
    combo.setItemIndex(3);

    // Text that matches no item clears the selection to -1 and leaves selectedItem empty, while
    // the typed text itself is kept.
    combo.user().editText("x");
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(combo.selectedItem(), "");
    EXPECT_EQ(combo.text(), "x");

    // Text equal to an item selects that item, here "7" at index 2.
    combo.user().editText("7");
    EXPECT_EQ(combo.selectedItem(), "7");

    // clear removes the items and the text together.
    combo.clear();
    EXPECT_TRUE(combo.items().empty());
    EXPECT_EQ(combo.text(), "");
}

TEST_F(ControlsTest, FocusMovesRunExitThenEnterAndAClickTakesTheFocus)
{
    Edit& edit = window.add<Edit>(panel, "Edit");
    Button& button = window.add<Button>(panel, "Button");
    Label& label = window.add<Label>(panel, "Label");
    edit.onExit = [&] { events.push_back("edit exit"); };
    button.onEnter = [&] { events.push_back("button enter"); };
    button.onClick = [&] { events.push_back("button click"); };
    label.onClick = [&] { events.push_back("label click"); };

    // Focusing the edit from code adds no event, since it has no onEnter. The button click then
    // moves the focus, running the edit's exit before the button's enter, and only after that the
    // click itself.
    edit.setFocus();
    button.user().click();
    label.user().click(); // labels never take the focus

    EXPECT_EQ(events, (std::vector<std::string>{"edit exit", "button enter", "button click",
                                                "label click"}));
    // The label click ran its handler, yet the focus stayed on the button.
    EXPECT_TRUE(button.focused());
}

TEST_F(ControlsTest, HiddenOrDisabledControlsIgnoreTheUser)
{
    Button& button = window.add<Button>(panel, "Button");
    button.onClick = [&] { events.push_back("click"); };

    // Three blocked cases in turn: the button disabled, its parent hidden, its parent disabled.
    // Each state is undone before the next, so only one applies at a time.
    button.setEnabled(false);
    button.user().click();
    button.setEnabled(true);
    panel.setVisible(false); // hidden with its parent
    button.user().click();
    panel.setVisible(true);
    panel.setEnabled(false);
    button.user().click();

    EXPECT_TRUE(events.empty());
}

// A context menu acts beside its control, so a locked (disabled) control offers it too; a hidden
// one does not, nor a window that is not shown. Its entries run inside the event boundary.
TEST_F(ControlsTest, AContextMenuIsOfferedWhileTheControlIsShownEvenDisabled)
{
    ComboBox& box = window.add<ComboBox>(panel, "Box");
    // The second entry throws; the boundary catches the error and passes its text to messages
    // instead of letting it out of chooseFromContextMenu.
    box.contextMenu = {{"first", [&] { events.push_back("first"); }},
                       {"second", [&] { throw RuntimeError("refused"); }}};

    // Only this call and the next, made while disabled, run "first". The out-of-range index, the
    // hidden panel and the hidden window do nothing.
    box.user().chooseFromContextMenu(0);
    box.setEnabled(false);
    box.user().chooseFromContextMenu(0);
    box.user().chooseFromContextMenu(1);
    box.user().chooseFromContextMenu(2); // no such entry
    panel.setVisible(false);
    box.user().chooseFromContextMenu(0);
    panel.setVisible(true);
    window.setVisible(false);
    box.user().chooseFromContextMenu(0);

    EXPECT_EQ(events, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(messages, std::vector<std::string>{"refused"});
}

TEST_F(ControlsTest, AShortcutActsOnlyInTheShownWindowAndOnlyForItsKeys)
{
    // Shortcuts are matched by their exact key text, so "Ctrl+P" matches neither entry.
    window.shortcuts = {{"Ctrl+Shift+P", [&] { events.push_back("P"); }},
                        {"Ctrl+Shift+Q", [&] { events.push_back("Q"); }}};

    window.user().pressShortcut("Ctrl+Shift+Q");
    window.user().pressShortcut("Ctrl+P");
    panel.user().pressShortcut("Ctrl+Shift+P"); // keys belong to the window, not a control
    window.setVisible(false);
    // A hidden window ignores even a registered shortcut.
    window.user().pressShortcut("Ctrl+Shift+P");

    EXPECT_EQ(events, std::vector<std::string>{"Q"});
}

TEST_F(ControlsTest, ColourAndFontFollowTheParentUntilSetOnTheControl)
{
    Label& label = window.add<Label>(panel, "Label");
    Edit& edit = window.add<Edit>(panel, "Edit");
    // The label has no colour of its own and takes the panel's yellow. The edit keeps kWindow, so
    // not every control follows its parent's colour.
    panel.setColor(colors::kYellow);
    EXPECT_EQ(label.color(), colors::kYellow);
    EXPECT_EQ(edit.color(), colors::kWindow);

    Font bold;
    bold.bold = true;
    // The font passes down the same way, making the label bold through the panel.
    panel.setFont(bold);
    EXPECT_TRUE(label.font().bold);
    // A colour set on the label itself overrides the inherited one.
    label.setColor(colors::kLime);
    EXPECT_EQ(label.color(), colors::kLime);
}

TEST_F(ControlsTest, ObserverHearsChangesAndAMemoReportsOnlyItsNewLines)
{
    Memo& memo = window.add<Memo>(panel, "Memo");
    RecordingObserver observer;
    // The memo reports appends through linesAppended only, not through propertyChanged.
    memo.setObserver(&observer);

    memo.append("first");
    memo.append("second");
    memo.setColor(colors::kRed);
    memo.clear();

    // The two appends report 0 and 1, the index of each new line. propertyChanged heard only the
    // colour change, as Background, and the clear, as Lines.
    EXPECT_EQ(observer.appendedFrom, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(observer.changes, (std::vector<Property>{Property::Background, Property::Lines}));
    EXPECT_EQ(memo.lineCount(), 0u);
}

TEST_F(ControlsTest, UpDownArrowsReportWhichArrowWasClicked)
{
    UpDown& arrows = window.add<UpDown>(panel, "Arrows");
    // true is reported for the up arrow, false for the down arrow.
    arrows.onArrowClick = [&](bool up) { events.push_back(up ? "up" : "down"); };
    arrows.user().clickArrow(true);
    arrows.user().clickArrow(false);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "down"}));
}

TEST_F(ControlsTest, ControlsFollowTheirParentsSizeByTheirAnchors)
{
    window.setBounds({0, 0, 400, 300});
    panel.setBounds({0, 0, 400, 300});
    // Anchored on all four sides, the panel follows every change of the window's size.
    panel.setAnchors(AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    // fixed keeps its default anchors, which the expectations show hold it in place at the top
    // left.
    auto& fixed = window.add<Button>(panel, "Fixed");
    fixed.setBounds({10, 10, 50, 20});
    auto& stretched = window.add<Memo>(panel, "Stretched");
    stretched.setBounds({10, 40, 380, 200});
    // Without AnchorRight the width stays 380, while AnchorBottom makes the height follow the
    // parent's height.
    stretched.setAnchors(AnchorLeft | AnchorTop | AnchorBottom);
    auto& bottomRight = window.add<Button>(panel, "BottomRight");
    bottomRight.setBounds({330, 260, 60, 30});
    bottomRight.setAnchors(AnchorRight | AnchorBottom);

    // The window grows by 100 in width and 50 in height. stretched grows to 250 high, bottomRight
    // moves to 330 + 100 = 430 and 260 + 50 = 310, and fixed stays put.
    window.setBounds({0, 0, 500, 350});
    EXPECT_EQ(panel.bounds(), (Bounds{0, 0, 500, 350})); // the change passes down
    EXPECT_EQ(fixed.bounds(), (Bounds{10, 10, 50, 20}));
    EXPECT_EQ(stretched.bounds(), (Bounds{10, 40, 380, 250}));
    EXPECT_EQ(bottomRight.bounds(), (Bounds{430, 310, 60, 30}));

    // Shrunk past nothing and back, every control is where it was.
    window.setBounds({0, 0, 100, 50});
    // From 350 down to 50 is -300, so stretched's 250 becomes -50. The height is not clamped at
    // zero, which lets the way back add 250 and land on 200 exactly.
    EXPECT_EQ(stretched.height(), -50);
    window.setBounds({0, 0, 400, 300});
    EXPECT_EQ(stretched.bounds(), (Bounds{10, 40, 380, 200}));
    EXPECT_EQ(bottomRight.bounds(), (Bounds{330, 260, 60, 30}));
}

TEST_F(ControlsTest, AResizeRunsTheCanResizeHandlerFirstAndStopsAtTheMinimum)
{
    window.setBounds({0, 0, 400, 300});
    // The minimum of 300 x 200 limits the user's resizes below.
    window.setMinimumSize(300, 200);
    // The size the window has, and the one it is about to take.
    using Request = std::array<int, 4>;
    std::vector<Request> asked;
    // The handler runs before the size changes, so width() and height() still give the old size
    // while the arguments give the new one.
    window.onCanResize = [&](int width, int height) {
        asked.push_back({window.width(), window.height(), width, height});
    };
    window.user().resize(500, 350);
    // 100 x 100 is below the minimum, so the handler is told 300 x 200, the size after clamping.
    window.user().resize(100, 100);
    window.user().resize(300, 200); // already there: nothing to do
    EXPECT_EQ(asked, (std::vector<Request>{{400, 300, 500, 350}, {500, 350, 300, 200}}));
    EXPECT_EQ(window.bounds(), (Bounds{0, 0, 300, 200}));
}

// Whose words a control shows decides whether the front end translates them: a box's or a
// list's text is the user's, a caption and a hint the program's, unless the design says not.
TEST_F(ControlsTest, BoxesHoldTheUsersWordsCaptionsAndHintsTheProgramsUntilTheDesignSays)
{
    auto& edit = window.add<Edit>(panel, "Edit");
    auto& list = window.add<ListBox>(panel, "List");
    auto& combo = window.add<ComboBox>(panel, "Combo");
    auto& label = window.add<Label>(panel, "Label");
    auto& button = window.add<Button>(panel, "Button");
    // Edits, lists and combos treat their text as data by default; labels, buttons and panels do
    // not.
    for (const Control* data : std::initializer_list<const Control*>{&edit, &list, &combo})
        EXPECT_TRUE(data->textIsData()) << data->name();
    for (const Control* words : std::initializer_list<const Control*>{&label, &button, &panel})
        EXPECT_FALSE(words->textIsData()) << words->name();
    // A hint is not data by default, even on an edit.
    EXPECT_FALSE(edit.hintIsData());

    RecordingObserver observer;
    button.setObserver(&observer);
    // Each setter notifies the observer once, in call order: Text, then Hint.
    button.setTextIsData(true);
    button.setHintIsData(true);
    EXPECT_TRUE(button.textIsData());
    EXPECT_TRUE(button.hintIsData());
    EXPECT_EQ(observer.changes, (std::vector<Property>{Property::Text, Property::Hint}));
    // Detaches the local observer before it is destroyed at the end of the test body, while the
    // button lives on in the fixture's window.
    button.setObserver(nullptr);
}

} // namespace
} // namespace velmora::forms
