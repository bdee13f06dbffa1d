// The window's icon is the desktop icon: the same drawing at every size it is installed in.
#include "qtview/program_icon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <gtest/gtest.h>

namespace velmora::qtview {
namespace {

bool bySide(const QSize& a, const QSize& b)
{
    return a.width() < b.width();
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
