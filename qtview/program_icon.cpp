#include "qtview/program_icon.h"

#include <QDir>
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
    const QDir sizes(QStringLiteral(":/velmora/icons"));
    QIcon icon;
    for (const QString& file : sizes.entryList({QStringLiteral("velmora-*.png")}, QDir::Files))
        icon.addFile(sizes.filePath(file));
    return icon;
}

} // namespace velmora::qtview
