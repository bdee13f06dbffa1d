#include "qtview/program_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <utility>
#include <vector>

// The resources of a static library reach the program only when something names them.
static void loadIconResources()
{
    Q_INIT_RESOURCE(velmora_icons);
}

namespace velmora::qtview {

namespace {

// One drawn size of the icon: its file in the resources.
struct IconFile
{
    QString path;
    QSize size;
};

// Read as PNG and nothing else: an image whose format Qt may look for makes it load every image
// format plugin there is (JPEG, GIF, ...) to ask each one whether it reads the file.
void readAsPngOnly(QImageReader& png)
{
    png.setFormat("png");
    png.setAutoDetectImageFormat(false);
}

// The icon, drawn from its files whenever a size is asked for. The window system takes it once,
// as a window is created; holding every size decoded for the whole run would keep a third of a
// megabyte for nothing.
class ProgramIconEngine : public QIconEngine
{
public:
    explicit ProgramIconEngine(std::vector<IconFile> files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // The smallest drawn size at least as large as asked for, scaled down when it is larger;
    // the largest when none is.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const IconFile* best = nullptr;
        for (const IconFile& file : files_) {
            const bool fits = file.size.width() >= size.width();
            const bool bestFits = best != nullptr && best->size.width() >= size.width();
            const bool smaller = best != nullptr && file.size.width() < best->size.width();
            if (best == nullptr || (fits && (!bestFits || smaller)) ||
                (!fits && !bestFits && !smaller))
                best = &file;
        }
        if (best == nullptr) return {};
        QImageReader png(best->path);
        readAsPngOnly(png);
        QImage image = png.read();
        if (image.size() != size && !size.isEmpty())
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const IconFile& file : files_)
            sizes.push_back(file.size);
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(files_); }
    QString key() const override { return QStringLiteral("velmora"); }

private:
    std::vector<IconFile> files_;
};

} // namespace

QIcon programIcon()
{
    loadIconResources();
    // The build puts every size there is into the resources; each file says its own size, read
    // from its header without decoding it.
    const QDir folder(QStringLiteral(":/velmora/icons"));
    std::vector<IconFile> files;
    for (const QString& name : folder.entryList({QStringLiteral("velmora-*.png")}, QDir::Files)) {
        const QString path = folder.filePath(name);
        QImageReader png(path);
        readAsPngOnly(png);
        files.push_back({path, png.size()});
    }
    return QIcon(new ProgramIconEngine(std::move(files)));
}

} // namespace velmora::qtview
