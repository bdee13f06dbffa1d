#pragma once

#include <QString>

namespace velmora::qtview {

// Captions and tips come from the user's data (macro names and commands, list names, help
// lines, port names) and are shown as they stand: a macro named "AT&F" must not turn into
// "ATF" with Alt+F pressing it, nor a command "<b>" into a bold tip.

// A caption for a widget that takes '&' as the mark of its keyboard shortcut (buttons, check
// boxes, radio buttons): every '&' is doubled, which Qt draws as one. No caption of the
// program's own has a shortcut.
QString literalCaption(QString caption);

// A tool-tip as plain text: Qt shows a tip that looks like HTML as rich text, so such a tip is
// handed over as HTML that reads exactly as the plain text does.
QString literalToolTip(const QString& tip);

} // namespace velmora::qtview
