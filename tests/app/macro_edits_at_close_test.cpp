// Closing the window with macro edits never saved: the shutdown's first step asks whether to
// save them, and a save that fails there keeps the window open.
#include "tests/macros/cmd_config_fields.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::macros {
namespace {

using test::fileField;
using test::listOffset;
using test::nameField;
using test::Program;
using test::readWholeFile;
using text::literals::operator""_cp1251;

TEST(MacroEditorTest, ClosingAsksWhetherToSaveMacroEditsOnlyWhenThereAreAny)
{
    {
        Program p;
        p.window().CBLists.user().select(6); // browsing is no edit
        EXPECT_TRUE(p.application().close());
        // Without edits, the close puts no question at all.
        EXPECT_TRUE(p.dialogs().questions.empty());
    }
    struct Case
    {
        const char* what;
        Dialogs::Answer answer;
        bool closes;
        bool saved;
    };
    // Yes saves and closes, No drops the edits and closes, and Cancel keeps the window open with
    // nothing saved.
    const Case cases[] = {
        {"Да", Dialogs::Answer::Yes, true, true},
        {"Нет", Dialogs::Answer::No, true, false},
        {"Отмена", Dialogs::Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        auto& f = p.window();
        f.EditAllCmd.user().click();
        f.macroEdits[0]->user().type("unsaved");
        // The queued answer replies to the save question that the close puts.
        p.dialogs().answers = {c.answer};

        EXPECT_EQ(p.application().close(), c.closes);
        // The question is asked exactly once, whatever the answer.
        EXPECT_EQ(p.dialogs().questions,
                  std::vector<std::string>{"Сохранить изменения  макросов?"_cp1251});
        // This reads the first macro's name from the file on disk, so it shows whether the save
        // really reached the file.
        EXPECT_EQ(fileField(nameField(1, 1)), c.saved ? "unsaved" : "");
        EXPECT_EQ(f.visible(), !c.closes);
    }
}

TEST(MacroEditorTest, ASaveThatFailsAtExitKeepsTheWindowOpen)
{
    Program p;
    auto& f = p.window();
    f.EditAllCmd.user().click();
    f.macroEdits[0]->user().type("precious");
    p.dialogs().answers = {Dialogs::Answer::Yes};

    {
        test::FileSizeLimit diskAlmostFull(1 << 20); // room for a tenth of the macro file
        // The file cannot be written whole under the limit, so the save fails and the close
        // reports false.
        EXPECT_FALSE(p.application().close());
    }
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    // Only the start of the message is fixed: the failed save, then the disk error.
    EXPECT_TRUE(p.dialogs().messages[0].starts_with(
        "Макросы не сохранены в CmdConfig: Disk full\n"_cp1251));
    EXPECT_TRUE(f.visible());
    // The edit is still held in memory, so nothing typed is lost.
    EXPECT_EQ(p.main().MacroStore.GetMacroName(1, 1), "precious");
}

} // namespace
} // namespace velmora::macros
