#pragma once

#include <QFont>
#include <QString>
#include <string_view>

class QColor;
class QPainter;

namespace velmora::qtview {

// How the text windows show the control characters in a line. The text keeps the real
// characters; only the drawing changes:
// - the CR that ends a line is not drawn: the window's own line break stands for it;
// - every other control character (C0 and DEL) is drawn as a small box holding its short name
//   (CR, LF, TAB, NUL, ESC), in the text's own typeface, so it reads the same on any system
//   whatever fonts it has, and nothing the device sends can disturb the window.

// A line without the CR that ends it.
std::string_view drawnPart(std::string_view line);

// Whether a character is drawn as a symbol. Takes a Unicode code or a Windows-1251 byte (as
// unsigned char): both have the controls at the same codes.
constexpr bool isControlCharacter(char16_t code)
{
    return code < 0x20 || code == 0x7F;
}

// The short name a symbol shows: "NUL", "CR", "ESC", "DEL".
QString controlSymbolName(char16_t code);

// The measures of the symbols in text of one typeface, and their drawing. Every symbol is as
// wide as the widest, so a line's width depends only on how many there are.
class ControlSymbols
{
public:
    explicit ControlSymbols(const QFont& textFont);

    const QFont& textFont() const { return textFont_; }
    // The room one symbol takes in a line, the gaps on either side included.
    int width() const { return width_; }

    // Draws the symbol of a control character in the room that starts at x, on the line's
    // baseline.
    void draw(QPainter& painter, qreal x, qreal baseline, char16_t code, const QColor& color) const;

private:
    QFont textFont_;
    QFont labelFont_;
    int width_ = 0;
    int boxTop_ = 0;        // above the baseline, in pixels
    int boxBottom_ = 0;     // below the baseline
    int labelBaseline_ = 0; // below the box's top
};

} // namespace velmora::qtview
