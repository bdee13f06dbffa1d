#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <string>
#include <vector>

namespace velmora::qtview {

// A read-only view of many text lines that draws only the rows and columns on screen, straight
// from the program's own line store: appending costs nothing until the next redraw, redraws
// happen at most about sixty times a second, and the view follows new lines at the bottom
// unless the user has scrolled up. Text can be selected with the mouse and copied.
class LogLinesView : public QAbstractScrollArea
{
public:
    LogLinesView(const std::vector<std::string>& lines, QWidget* parent);

    // The store gained lines at its end, or was replaced or emptied.
    void linesAdded();
    void linesReset();

    void copySelection() const;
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
        std::size_t column = 0; // in characters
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
    Position positionAt(const QPoint& point) const;

    const std::vector<std::string>& lines_;
    QTimer refreshTimer_;
    std::size_t measuredLines_ = 0; // lines whose length is in longestLine_
    std::size_t longestLine_ = 0;   // in characters
    bool reset_ = false;
    Position anchor_;
    Position cursor_;
};

} // namespace velmora::qtview
