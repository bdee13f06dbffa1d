#include "qtview/program_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QString>

// The resources of a static library reach the program only when something names them.
static void loadIconResources()
{
    Q_INIT_RESOURCE(velmora_icons);
}

namespace velmora::qtview {

QIcon programIcon()
{
    loadIconResources();
    // The build puts every size there is into the resources; each file says its own size.
    // Read as PNG and nothing else: an image whose format Qt may look for makes it load every
    // image format plugin there is (JPEG, GIF, ...) to ask each one whether it reads the file.
    const QDir sizes(QStringLiteral(":/velmora/icons"));
    QIcon icon;
    for (const QString& file : sizes.entryList({QStringLiteral("velmora-*.png")}, QDir::Files)) {
        QImageReader png(sizes.filePath(file), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(png.read()));
    }
    return icon;
}

} // namespace velmora::qtview
