// The layering: every #include of the sources against the table of allowed folder pairs, and the
// table against what CMake links.
#include "tests/layering/include_table.h"
#include "tests/support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

TEST(LayeringTest, SourcesIncludeOnlyWhatTheirFolderMay)
{
    // Scans the real source tree, one failure per offending line, so a single run lists every
    // violation.
    const std::vector<std::string> violations = layeringViolations(VELMORA_SOURCE_DIR);
    for (const std::string& violation : violations)
        ADD_FAILURE() << violation;
}

TEST(LayeringTest, TheTableTheIncludesAndTheLinksTellTheSameLayering)
{
    // Each disagreement is reported separately, so the table, the includes and the links can all
    // be corrected in one pass.
    for (const std::string& disagreement : tableDisagreements(VELMORA_SOURCE_DIR))
        ADD_FAILURE() << disagreement;
}

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is scanned.
    std::ofstream(file) << text;
}

TEST(LayeringTest, TheTableCatchesEveryKindOfOffence)
{
    TemporaryFolder root;
    // Only top folders that hold a CMakeLists.txt are scanned; docs/ has none, so its file is
    // ignored.
    for (const char* folder : {"forms", "tx", "rx", "app", "tests", "newthing"})
        write(root.path() / folder / "CMakeLists.txt", "");
    // Including its own folder and a system header breaks no rule.
    write(root.path() / "forms/control.h", "#include \"forms/observer.h\"\n#include <string>\n");
    // tx/ may include log/ but not rx/, so only the second line counts.
    write(root.path() / "tx/send.cpp",
          "#include \"log/log_output.h\"\n#include \"rx/receive_poll.h\"\n");
    // Gives both kinds of offence in one file: a forbidden folder, and a Qt header outside
    // qtview/, bench/ and tests/qtview/.
    write(root.path() / "rx/poll.cpp", "#include \"app/main_window.h\"\n#include <QTimer>\n");
    write(root.path() / "app/main_window.cpp", "#include \"tx/send.h\"\n#include \"rx/poll.h\"\n");
    write(root.path() / "tests/tx/send_test.cpp",
          "#include \"app/application.h\"\n#include \"qtview/convert.h\"\n");
    // tests/qtview/ follows its own row, which allows qtview/.
    write(root.path() / "tests/qtview/smoke_test.cpp", "#include \"qtview/form_view.h\"\n");
    // A folder with no row is reported once for the file, and its includes are not checked.
    write(root.path() / "newthing/a.cpp", "#include \"forms/form.h\"\n");
    write(root.path() / "docs/notes.cpp", "#include \"app/main_window.h\"\n"); // not built

    // Ordered by sorted file path, then by line within each file.
    EXPECT_EQ(layeringViolations(root.path()),
              (std::vector<std::string>{
                  "newthing/a.cpp: folder 'newthing' has no row in the layering table",
                  "rx/poll.cpp:1: rx/ may not include app/",
                  "rx/poll.cpp:2: a Qt header outside the front end",
                  "tests/tx/send_test.cpp:2: tests/ may not include qtview/",
                  "tx/send.cpp:2: tx/ may not include rx/",
              }));
}

// Three libraries whose CMake links disagree with the table: text/ links a floor above it, forms/
// does not link text/ that its row names, and window/ has an arrow to text/ no file uses.
TEST(LayeringTest, TheTableAndTheLinksMustAgree)
{
    TemporaryFolder root;
    // Without a target_link_libraries line, platform/ gets no link entry, so its links are never
    // compared.
    write(root.path() / "platform/CMakeLists.txt", "add_library(velmora_platform STATIC a.cpp)\n");
    write(root.path() / "platform/a.cpp", "");
    write(root.path() / "text/CMakeLists.txt",
          "add_library(velmora_text STATIC a.cpp)\n"
          "target_link_libraries(velmora_text PUBLIC velmora_platform\n velmora_forms)\n");
    write(root.path() / "text/a.cpp", "#include \"platform/a.h\"\n");
    write(root.path() / "forms/CMakeLists.txt",
          "add_library(velmora_forms STATIC a.cpp)\n"
          "target_link_libraries(velmora_forms PUBLIC velmora_platform)\n");
    write(root.path() / "forms/a.cpp", "#include \"platform/a.h\"\n#include \"text/a.h\"\n");
    write(root.path() / "window/CMakeLists.txt",
          "add_library(velmora_window STATIC a.cpp)\n"
          "target_link_libraries(velmora_window PUBLIC velmora_forms)\n");
    write(root.path() / "window/a.cpp", "#include \"forms/a.h\"\n");

    // Grouped by folder in alphabetical order: forms, text, window. Within a folder, an unused
    // arrow comes before an unlinked one. window/ fails twice because its row reaches text/ but
    // its only link, forms/, does not.
    EXPECT_EQ(tableDisagreements(root.path()),
              (std::vector<std::string>{
                  "the table lets forms/ use text/, which forms/CMakeLists.txt does not link",
                  "text/CMakeLists.txt links forms/, which the table does not let text/ include",
                  "the table lets window/ include text/, which none of its files does",
                  "the table lets window/ use text/, which window/CMakeLists.txt does not link",
              }));
}

} // namespace
} // namespace velmora::test
