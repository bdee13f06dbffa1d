#include "qtview/control_symbols.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::qtview {

namespace {

// The names of the ASCII control codes 0..31, with TAB for the horizontal tab as editors
// write it.
constexpr std::array<const char*, 32> kNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

constexpr int kGap = 1;     // between a box and the text on either side
constexpr int kPadding = 2; // between a box's frame and its name

} // namespace

std::string_view drawnPart(std::string_view line)
{
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

QString controlSymbolName(char16_t code)
{
    if (code < kNames.size()) return QString::fromLatin1(kNames[code]);
    if (code == 0x7F) return QStringLiteral("DEL");
    return {};
}

ControlSymbols::ControlSymbols(const QFont& textFont) : textFont_(textFont), labelFont_(textFont)
{
    const QFontMetrics text(textFont_);
    // The names are capitals a little smaller than the text: about three quarters of its size.
    const int textPixels = QFontInfo(textFont_).pixelSize();
    labelFont_.setPixelSize(std::max(static_cast<int>(std::lround(textPixels * 0.72)), 6));
    labelFont_.setBold(false);
    const QFontMetrics label(labelFont_);

    int widest = 0;
    for (char16_t code = 0; code < 0x20; ++code)
        widest = std::max(widest, label.horizontalAdvance(controlSymbolName(code)));
    widest = std::max(widest, label.horizontalAdvance(controlSymbolName(0x7F)));
    width_ = widest + 2 * (kPadding + kGap) + 2;

    // The box stands on the line like a capital letter, reaching a little below the baseline,
    // so it never leaves the line's height.
    boxTop_ = std::min(text.capHeight() + 2, text.ascent());
    boxBottom_ = std::clamp(text.descent() / 2, 1, std::max(text.descent(), 1));
    const int boxHeight = boxTop_ + boxBottom_;
    labelBaseline_ = (boxHeight + label.capHeight() + 1) / 2;
}

void ControlSymbols::draw(QPainter& painter, qreal x, qreal baseline, char16_t code,
                          const QColor& color) const
{
    const QRectF box(x + kGap + 0.5, baseline - boxTop_ + 0.5, width_ - 2 * kGap - 1,
                     boxTop_ + boxBottom_ - 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor frame = color;
    frame.setAlphaF(0.55f);
    QColor fill = color;
    fill.setAlphaF(0.08f);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);
    painter.setFont(labelFont_);
    painter.setPen(color);
    const QString name = controlSymbolName(code);
    const qreal nameWidth = QFontMetricsF(labelFont_).horizontalAdvance(name);
    painter.drawText(QPointF(x + (width_ - nameWidth) / 2, baseline - boxTop_ + labelBaseline_),
                     name);
    painter.restore();
}

} // namespace velmora::qtview
