// The layering: every #include of the sources against the table of allowed folder pairs.
#include "tests/layering/include_table.h"
#include "tests/support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

TEST(LayeringTest, SourcesIncludeOnlyWhatTheirFolderMay)
{
    const std::vector<std::string> violations = layeringViolations(VELMORA_SOURCE_DIR);
    for (const std::string& violation : violations)
        ADD_FAILURE() << violation;
}

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LayeringTest, TheTableCatchesEveryKindOfOffence)
{
    TemporaryFolder root;
    for (const char* folder : {"forms", "tx", "rx", "app", "tests", "newthing"})
        write(root.path() / folder / "CMakeLists.txt", "");
    write(root.path() / "forms/control.h", "#include \"forms/observer.h\"\n#include <string>\n");
    write(root.path() / "tx/send.cpp",
          "#include \"log/log_output.h\"\n#include \"rx/receive_poll.h\"\n");
    write(root.path() / "rx/poll.cpp", "#include \"app/main_window.h\"\n#include <QTimer>\n");
    write(root.path() / "app/main_window.cpp", "#include \"tx/send.h\"\n#include \"rx/poll.h\"\n");
    write(root.path() / "tests/tx/send_test.cpp",
          "#include \"app/application.h\"\n#include \"qtview/convert.h\"\n");
    write(root.path() / "tests/qtview/smoke_test.cpp", "#include \"qtview/form_view.h\"\n");
    write(root.path() / "newthing/a.cpp", "#include \"forms/form.h\"\n");
    write(root.path() / "docs/notes.cpp", "#include \"app/main_window.h\"\n"); // not built

    EXPECT_EQ(layeringViolations(root.path()),
              (std::vector<std::string>{
                  "newthing/a.cpp: folder 'newthing' has no row in the layering table",
                  "rx/poll.cpp:1: rx/ may not include app/",
                  "rx/poll.cpp:2: a Qt header outside the front end",
                  "tests/tx/send_test.cpp:2: tests/ may not include qtview/",
                  "tx/send.cpp:2: tx/ may not include rx/",
              }));
}

} // namespace
} // namespace velmora::test
