#include "qtview/convert.h"

#include "text/utf8.h"
#include "text/windows1251.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace velmora::qtview {

QString toQt(std::string_view windows1251)
{
    const std::string utf8 = text::toUtf8(windows1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString lineToQt(std::string_view bytes, forms::LineEncoding encoding)
{
    if (encoding != forms::LineEncoding::Utf8) return toQt(bytes);
    // The piece of a character cut by a packet's end shows as Windows-1251, not as U+FFFD: each
    // of its bytes stays in sight, and the filter and a copy find the same characters.
    const std::string shown = text::utf8WithStrayBytesAsWindows1251(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::string fromQt(const QString& text)
{
    return text::fromUtf8(text.toUtf8().toStdString());
}

char characterFromQt(QChar character)
{
    const std::string converted = fromQt(QString(character));
    return converted.size() == 1 ? converted[0] : '?';
}

QColor toQt(forms::Color color)
{
    if (forms::isSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFF) {
        case 5: // window (text field background)
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 11: // inactive border: a quiet grey under the text colour, light or dark
            return palette.color(QPalette::Window);
        case 23: // tool-tip text
            return palette.color(QPalette::ToolTipText);
        case 24: // tool-tip background
            return palette.color(QPalette::ToolTipBase);
        case 30: // menu bar: the alternate rows of a list, a shade off the text background
            return palette.color(QPalette::AlternateBase);
        case 15: // button face
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(forms::redOf(color), forms::greenOf(color), forms::blueOf(color));
}

QColor readableOn(const QColor& text, const QColor& background)
{
    // Relative luminance, as contrast guidelines weigh the channels.
    const auto luminance = [](const QColor& c) {
        return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    };
    const double back = luminance(background);
    if (std::abs(luminance(text) - back) >= 0.4) return text;
    return back > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QFont toQt(const forms::Font& font)
{
    QFont result;
    // The design's typefaces are not on this system; these have close metrics.
    result.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                        QStringLiteral("DejaVu Sans")});
    // A size outside 2..100 comes only from a damaged settings file; it is drawn at the nearest
    // size the font arrows reach, which then bring it back step by step.
    const int points = std::clamp(font.size, 2, 100);
    const int pixels = font.pixelHeight > 0 ? font.pixelHeight
                                            : static_cast<int>(std::lround(points * 96.0 / 72.0));
    result.setPixelSize(std::max(pixels, 1));
    result.setBold(font.bold);
    return result;
}

QString displayText(std::string_view windows1251, const forms::Font& font)
{
    if (font.name != "Symbol") return toQt(windows1251);
    QString shown;
    for (const char c : windows1251) {
        switch (static_cast<unsigned char>(c)) {
        case 0xAC:
            shown += QChar(0x2190);
            break; // arrow left
        case 0xAD:
            shown += QChar(0x2191);
            break; // arrow up
        case 0xAE:
            shown += QChar(0x2192);
            break; // arrow right
        case 0xAF:
            shown += QChar(0x2193);
            break; // arrow down
        default:
            shown += toQt(std::string_view(&c, 1));
        }
    }
    return shown;
}

} // namespace velmora::qtview
