#pragma once

#include "forms/color.h"
#include "forms/font.h"
#include "forms/memo.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

namespace velmora::qtview {

// Program texts are Windows-1251; Qt's are Unicode. This is the only crossing.
QString toQt(std::string_view windows1251);
std::string fromQt(const QString& text);

// A text window's line as its characters: Windows-1251, or UTF-8 as a device sent it (where
// a byte is no part of a whole character, as at a packet's cut, that byte as Windows-1251).
QString lineToQt(std::string_view bytes, forms::LineEncoding encoding);

// One typed character as the program sees it: Windows-1251, '?' where it has none.
char characterFromQt(QChar character);

// A stored colour: a system colour index resolved through the application's palette.
QColor toQt(forms::Color color);

// The text colour itself when it stands out from the background; otherwise black or white,
// whichever does.
QColor readableOn(const QColor& text, const QColor& background);

// Font sizes in points are turned into pixels at the design's 96 dots per inch, so the window
// keeps its designed proportions whatever the screen's resolution.
QFont toQt(const forms::Font& font);

// What a label shows: the Symbol typeface's arrow bytes become the Unicode arrows.
QString displayText(std::string_view windows1251, const forms::Font& font);

} // namespace velmora::qtview
