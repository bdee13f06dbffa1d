// The window's icon is the desktop icon: the same drawing at every size it is installed in.
#include "qtview/program_icon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace velmora::qtview {
namespace {

bool bySide(const QSize& a, const QSize& b)
{
    return a.width() < b.width();
}

// Whether any of Qt's image format plugins (JPEG, GIF, ...) is loaded into this process.
bool imageFormatPluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/imageformats/") != std::string::npos) return true;
    return false;
}

// The program reads its icon at every start: it needs no plugin for that. Checked in a process
// of its own, since other tests load pictures of any format.
TEST(ProgramIconTest, LoadsNoImageFormatPlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const QIcon icon = programIcon();
            std::exit(!icon.isNull() && !imageFormatPluginLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ProgramIconTest, IsTheDesktopIconAtEveryInstalledSize)
{
    const QIcon icon = programIcon();
    const QDir folder(QStringLiteral(VELMORA_SOURCE_DIR "/packaging/icons"));
    const QStringList files = folder.entryList({QStringLiteral("velmora-*.png")}, QDir::Files);
    ASSERT_GE(files.size(), 3);

    QList<QSize> installed;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QImage drawn =
            QImage(folder.filePath(file)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(drawn.isNull());
        installed.push_back(drawn.size());
        const QImage shown = icon.pixmap(drawn.size())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Compared premultiplied, as a pixmap keeps them: a transparent pixel has no colour.
        EXPECT_TRUE(shown == drawn);
    }

    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), bySide);
    std::sort(installed.begin(), installed.end(), bySide);
    EXPECT_EQ(sizes, installed);
    for (const int side : {16, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

} // namespace
} // namespace velmora::qtview
