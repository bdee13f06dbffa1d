#include "qtview/log_lines_view.h"

#include "qtview/convert.h"
#include "qtview/memo_adapter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace velmora::qtview {

namespace {
constexpr int kRefreshMs = 16;
constexpr int kMargin = 2;
} // namespace

LogLinesView::LogLinesView(const std::vector<std::string>& lines, QWidget* parent)
    : QAbstractScrollArea(parent), lines_(lines)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
                     qOverload<>(&QWidget::update));
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
                     qOverload<>(&QWidget::update));
}

void LogLinesView::linesAdded()
{
    scheduleRefresh();
}

void LogLinesView::linesReset()
{
    reset_ = true;
    scheduleRefresh();
}

void LogLinesView::scheduleRefresh()
{
    if (!refreshTimer_.isActive()) refreshTimer_.start(kRefreshMs);
}

void LogLinesView::refresh()
{
    QScrollBar* vertical = verticalScrollBar();
    const bool following = vertical->value() >= vertical->maximum();
    if (reset_ || measuredLines_ > lines_.size()) {
        reset_ = false;
        measuredLines_ = 0;
        longestLine_ = 0;
        anchor_ = cursor_ = {};
    }
    for (; measuredLines_ < lines_.size(); ++measuredLines_) {
        longestLine_ = std::max(longestLine_, lines_[measuredLines_].size());
    }
    updateScrollRanges();
    if (following) vertical->setValue(vertical->maximum());
    viewport()->update();
}

int LogLinesView::lineHeight() const
{
    return std::max(fontMetrics().lineSpacing(), 1);
}

int LogLinesView::visibleRows() const
{
    return std::max(viewport()->height() / lineHeight(), 1);
}

int LogLinesView::characterWidth() const
{
    return std::max(fontMetrics().averageCharWidth(), 1);
}

void LogLinesView::updateScrollRanges()
{
    const int rows = visibleRows();
    const int total = static_cast<int>(std::min<std::size_t>(lines_.size(), INT_MAX));
    verticalScrollBar()->setRange(0, std::max(total - rows, 0));
    verticalScrollBar()->setPageStep(rows);
    const qint64 widest = static_cast<qint64>(longestLine_) * characterWidth() + 2 * kMargin;
    horizontalScrollBar()->setRange(
        0, static_cast<int>(std::clamp<qint64>(widest - viewport()->width(), 0, INT_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(characterWidth() * 4);
}

void LogLinesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void LogLinesView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateScrollRanges();
}

void LogLinesView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const int height = lineHeight();
    const int ascent = fontMetrics().ascent();
    const int charWidth = characterWidth();
    const int offset = horizontalScrollBar()->value();
    const std::size_t firstColumn = static_cast<std::size_t>(offset / charWidth);
    const int shift = kMargin - (offset - static_cast<int>(firstColumn) * charWidth);
    // Enough characters to cover the viewport even in a narrow typeface.
    const std::size_t columns =
        static_cast<std::size_t>(viewport()->width() / std::max(charWidth / 3, 1) + 2);
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);
    const QColor text = palette().color(QPalette::Text);

    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    for (int row = 0; row <= visibleRows(); ++row) {
        const std::size_t index = first + static_cast<std::size_t>(row);
        if (index >= lines_.size()) break;
        const std::string& line = lines_[index];
        if (firstColumn >= line.size()) continue;
        const QString shown = visibleText(std::string_view(line).substr(firstColumn, columns));
        const int y = row * height;
        painter.setPen(text);
        painter.drawText(shift, y + ascent, shown);

        if (from == to || index < from.line || index > to.line) continue;
        // Paint the selected part of this row over the text.
        const std::size_t selStart = index == from.line ? from.column : 0;
        const std::size_t selEnd = index == to.line ? to.column : line.size() + 1;
        const std::size_t a =
            std::clamp(selStart, firstColumn, firstColumn + static_cast<std::size_t>(shown.size()));
        const std::size_t b =
            std::clamp(selEnd, firstColumn, firstColumn + static_cast<std::size_t>(shown.size()));
        if (a >= b) continue;
        const int x0 =
            shift + fontMetrics().horizontalAdvance(shown.left(static_cast<int>(a - firstColumn)));
        const QString part = shown.mid(static_cast<int>(a - firstColumn), static_cast<int>(b - a));
        const QRect area(x0, y, fontMetrics().horizontalAdvance(part), height);
        painter.fillRect(area, highlight);
        painter.setPen(highlightedText);
        painter.drawText(x0, y + ascent, part);
    }
}

LogLinesView::Position LogLinesView::positionAt(const QPoint& point) const
{
    if (lines_.empty()) return {};
    const auto row = static_cast<std::size_t>(std::max(point.y(), 0) / lineHeight());
    const std::size_t line =
        std::min(static_cast<std::size_t>(verticalScrollBar()->value()) + row, lines_.size() - 1);
    const std::string& text = lines_[line];
    // Measure only near the point: start from the first column on screen.
    const int charWidth = characterWidth();
    const int offset = horizontalScrollBar()->value();
    const std::size_t firstColumn =
        std::min(static_cast<std::size_t>(offset / charWidth), text.size());
    const int x = point.x() - (kMargin - (offset - static_cast<int>(firstColumn) * charWidth));
    const QString shown = visibleText(std::string_view(text).substr(firstColumn));
    std::size_t column = 0;
    while (column < static_cast<std::size_t>(shown.size()) &&
           fontMetrics().horizontalAdvance(shown.left(static_cast<int>(column + 1))) -
                   fontMetrics().horizontalAdvance(shown.at(static_cast<int>(column))) / 2 <
               x) {
        ++column;
    }
    return {line, firstColumn + column};
}

void LogLinesView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        cursor_ = positionAt(event->position().toPoint());
        if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
        viewport()->update();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void LogLinesView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        cursor_ = positionAt(event->position().toPoint());
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void LogLinesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Position at = positionAt(event->position().toPoint());
    anchor_ = {at.line, 0};
    cursor_ = {at.line, at.line < lines_.size() ? lines_[at.line].size() : 0};
    viewport()->update();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

QString LogLinesView::selectedText() const
{
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    if (from == to || lines_.empty()) return {};
    QString text;
    for (std::size_t line = from.line; line <= to.line && line < lines_.size(); ++line) {
        const std::string& whole = lines_[line];
        const std::size_t start = line == from.line ? std::min(from.column, whole.size()) : 0;
        const std::size_t end = line == to.line ? std::min(to.column, whole.size()) : whole.size();
        if (line != from.line) text += QChar('\n');
        if (end > start) text += toQt(std::string_view(whole).substr(start, end - start));
    }
    return text;
}

void LogLinesView::copySelection() const
{
    const QString text = selectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void LogLinesView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        anchor_ = {};
        cursor_ = lines_.empty() ? Position{} : Position{lines_.size() - 1, lines_.back().size()};
        viewport()->update();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LogLinesView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copy"), [this] { copySelection(); });
    copy->setEnabled(!selectedText().isEmpty());
    menu.exec(event->globalPos());
}

} // namespace velmora::qtview
