#pragma once

#include "qtview/control_symbols.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

namespace velmora::forms {
class Memo;
}

namespace velmora::qtview {

class DrawnLine;

// A read-only view of many text lines that draws only the rows and columns on screen, straight
// from the program's own line store, each line in its encoding (the program's Windows-1251, or
// UTF-8 as a device sent it): appending costs nothing until the next redraw, redraws
// happen at most about sixty times a second, and the view follows new lines at the bottom
// unless the user has scrolled up. Control characters are drawn as symbols, and the CR that ends
// a line not at all (control_symbols.h). Text can be selected with the mouse and copied: the
// copy holds the real characters of what is drawn, lines ended by a plain line break.
class LogLinesView : public QAbstractScrollArea
{
public:
    LogLinesView(const forms::Memo& memo, QWidget* parent);

    // The program's own words in the user's language, for the notes the program puts in the log.
    using Words = std::function<QString(std::string_view windows1251)>;
    void setWords(Words words) { words_ = std::move(words); }

    // The store gained lines at its end, or was replaced or emptied.
    void linesAdded();
    void linesReset();

    void copySelection() const;
    // The view's own entries (Copy), for a context menu.
    QMenu* createStandardContextMenu();
    QString selectedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Position
    {
        std::size_t line = 0;
        std::size_t column = 0; // in characters of the line's drawn part
        bool operator<(const Position& other) const
        {
            return line < other.line || (line == other.line && column < other.column);
        }
        bool operator==(const Position&) const = default;
    };

    void scheduleRefresh();
    void refresh();
    void updateScrollRanges();
    int lineHeight() const;
    int visibleRows() const;
    int characterWidth() const;
    void measureSymbols();
    // A line's drawn part in its encoding.
    DrawnLine drawnLine(std::size_t line) const;
    // How many average character widths a line takes, a symbol counting as several.
    std::size_t widthInColumns(const DrawnLine& drawn) const;
    // The first column of a line that the horizontal scroll position leaves on screen, and
    // where it begins (from the viewport's left edge).
    struct FirstColumn
    {
        std::size_t column = 0;
        int left = 0;
    };
    FirstColumn firstColumnOf(const DrawnLine& drawn) const;
    // How many characters from the first one on screen are enough to fill the row.
    std::size_t columnsOnScreen() const;
    Position positionAt(const QPoint& point) const;
    std::size_t drawnLength(std::size_t line) const;

    const forms::Memo& memo_;
    Words words_;
    const std::vector<std::string>& lines_;
    QTimer refreshTimer_;
    ControlSymbols symbols_;
    std::size_t symbolColumns_ = 1; // average character widths a symbol takes
    std::size_t measuredLines_ = 0; // lines whose width is in longestLine_
    std::size_t longestLine_ = 0;   // in columns (widthInColumns)
    bool reset_ = false;
    Position anchor_;
    Position cursor_;
};

} // namespace velmora::qtview
