#include "qtview/log_lines_view.h"

#include "forms/memo.h"
#include "qtview/convert.h"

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

bool isControlByte(char c)
{
    return isControlCharacter(static_cast<unsigned char>(c));
}

// One row of the log as drawn: its characters on screen, in pieces of plain text and single
// control symbols from left to right, with where each piece begins.
class Row
{
public:
    Row(QString text, const QFontMetrics& metrics, const ControlSymbols& symbols)
        : text_(std::move(text)), metrics_(metrics), symbols_(symbols)
    {
        int x = 0;
        for (int start = 0; start < size();) {
            Piece piece{start, 1, x, symbols_.width(), isControlCharacter(text_[start].unicode())};
            if (!piece.symbol) {
                while (start + piece.length < size() &&
                       !isControlCharacter(text_[start + piece.length].unicode()))
                    ++piece.length;
                piece.width = metrics_.horizontalAdvance(text_.mid(start, piece.length));
            }
            pieces_.push_back(piece);
            x += piece.width;
            start += piece.length;
        }
        width_ = x;
    }

    int size() const { return static_cast<int>(text_.size()); }

    // Where the boundary before a character lies; size() gives the row's end.
    int xAt(int index) const
    {
        if (index >= size()) return width_;
        const Piece& piece = pieceOf(index);
        if (piece.symbol || index == piece.start) return piece.x;
        return piece.x + metrics_.horizontalAdvance(text_.mid(piece.start, index - piece.start));
    }

    // The character boundary nearest to x.
    int indexAt(int x) const
    {
        for (const Piece& piece : pieces_) {
            if (x >= piece.x + piece.width) continue;
            if (piece.symbol) return x < piece.x + piece.width / 2 ? piece.start : piece.start + 1;
            // The first boundary at or right of x, or the one before it if that is nearer.
            int low = 0;
            int high = piece.length;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (xAt(piece.start + middle) < x)
                    low = middle + 1;
                else
                    high = middle;
            }
            if (low > 0 && x - xAt(piece.start + low - 1) < xAt(piece.start + low) - x) --low;
            return piece.start + low;
        }
        return size();
    }

    // Draws the characters [from, to) of the row that begins at left.
    void draw(QPainter& painter, int left, int baseline, int from, int to,
              const QColor& color) const
    {
        painter.setPen(color);
        for (const Piece& piece : pieces_) {
            const int start = std::max(from, piece.start);
            const int end = std::min(to, piece.start + piece.length);
            if (start >= end) continue;
            if (piece.symbol) {
                symbols_.draw(painter, left + piece.x, baseline, text_[start].unicode(), color);
            } else {
                painter.drawText(left + xAt(start), baseline, text_.mid(start, end - start));
            }
        }
    }

private:
    struct Piece
    {
        int start;
        int length;
        int x;
        int width;
        bool symbol;
    };

    const Piece& pieceOf(int index) const
    {
        const auto after =
            std::upper_bound(pieces_.begin(), pieces_.end(), index,
                             [](int value, const Piece& piece) { return value < piece.start; });
        return *std::prev(after);
    }

    QString text_;
    QFontMetrics metrics_;
    const ControlSymbols& symbols_;
    std::vector<Piece> pieces_;
    int width_ = 0;
};

} // namespace

// A line's drawn part as the view counts it: one column a character. A Windows-1251 line's
// characters are its bytes, and only what is on screen is converted; a UTF-8 line (a device that
// sends UTF-8) is converted whole, and its characters are the text's UTF-16 units, as are those
// of a line of the program's own words, shown in the user's language.
class DrawnLine
{
public:
    DrawnLine(std::string_view line, forms::LineEncoding encoding, const LogLinesView::Words& words)
        : bytes_(drawnPart(line)), utf8_(encoding != forms::LineEncoding::Windows1251)
    {
        if (encoding == forms::LineEncoding::ProgramWords && words) {
            text_ = words(bytes_);
        } else if (utf8_) {
            text_ = lineToQt(bytes_, encoding);
        }
    }

    std::size_t size() const
    {
        return utf8_ ? static_cast<std::size_t>(text_.size()) : bytes_.size();
    }

    bool isSymbol(std::size_t column) const
    {
        return utf8_ ? isControlCharacter(text_[static_cast<qsizetype>(column)].unicode())
                     : isControlByte(bytes_[column]);
    }

    std::size_t symbolCount() const
    {
        if (!utf8_) {
            // Every line is measured once as it arrives: a loop the compiler can vectorise.
            std::size_t count = 0;
            for (const char c : bytes_)
                count += isControlByte(c) ? 1 : 0;
            return count;
        }
        return static_cast<std::size_t>(std::count_if(
            text_.begin(), text_.end(), [](QChar c) { return isControlCharacter(c.unicode()); }));
    }

    // Whether a column is the second half of a character beyond the Basic Multilingual Plane,
    // where no piece of the line may begin.
    bool insideCharacter(std::size_t column) const
    {
        return utf8_ && column < size() && text_[static_cast<qsizetype>(column)].isLowSurrogate();
    }

    // The characters [from, from + count) as Qt text.
    QString mid(std::size_t from, std::size_t count) const
    {
        if (from >= size()) return {};
        count = std::min(count, size() - from);
        if (!utf8_) return toQt(bytes_.substr(from, count));
        return text_.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(count));
    }

private:
    std::string_view bytes_;
    bool utf8_;
    QString text_;
};

LogLinesView::LogLinesView(const forms::Memo& memo, QWidget* parent)
    : QAbstractScrollArea(parent), memo_(memo), lines_(memo.lines()), symbols_(font())
{
    measureSymbols();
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
        longestLine_ = std::max(longestLine_, widthInColumns(drawnLine(measuredLines_)));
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

DrawnLine LogLinesView::drawnLine(std::size_t line) const
{
    return DrawnLine(lines_[line], memo_.encodingOf(line), words_);
}

std::size_t LogLinesView::widthInColumns(const DrawnLine& drawn) const
{
    return drawn.size() + drawn.symbolCount() * (symbolColumns_ - 1);
}

LogLinesView::FirstColumn LogLinesView::firstColumnOf(const DrawnLine& drawn) const
{
    // Off screen to the left, a character is taken as one average width and a symbol as
    // symbolColumns_ of them: what the horizontal scroll bar's range was measured in.
    const int charWidth = characterWidth();
    const int offset = horizontalScrollBar()->value();
    const auto hidden = static_cast<std::size_t>(offset / charWidth);
    std::size_t column = 0;
    std::size_t columnsBefore = 0;
    while (column < drawn.size()) {
        const std::size_t width = drawn.isSymbol(column) ? symbolColumns_ : 1;
        if (columnsBefore + width > hidden && !drawn.insideCharacter(column)) break;
        columnsBefore += width;
        ++column;
    }
    return {column, kMargin - (offset - static_cast<int>(columnsBefore) * charWidth)};
}

std::size_t LogLinesView::columnsOnScreen() const
{
    // Enough characters to cover the viewport even in a narrow typeface.
    return static_cast<std::size_t>(viewport()->width() / std::max(characterWidth() / 3, 1) + 2);
}

std::size_t LogLinesView::drawnLength(std::size_t line) const
{
    return line < lines_.size() ? drawnLine(line).size() : 0;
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
    // A view that follows new lines at the bottom stays there as it grows or shrinks: fewer
    // rows on screen put the bottom further down.
    QScrollBar* vertical = verticalScrollBar();
    const bool following = vertical->value() >= vertical->maximum();
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    if (following) vertical->setValue(vertical->maximum());
}

void LogLinesView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureSymbols();
        // Every line's width in columns has changed with the symbols'.
        measuredLines_ = 0;
        longestLine_ = 0;
        scheduleRefresh();
    }
}

void LogLinesView::measureSymbols()
{
    symbols_ = ControlSymbols(font());
    symbolColumns_ = static_cast<std::size_t>(
        std::max((symbols_.width() + characterWidth() - 1) / characterWidth(), 1));
}

void LogLinesView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int height = lineHeight();
    const int ascent = metrics.ascent();
    const std::size_t columns = columnsOnScreen();
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);
    const QColor text = palette().color(QPalette::Text);

    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    for (int row = 0; row <= visibleRows(); ++row) {
        const std::size_t index = first + static_cast<std::size_t>(row);
        if (index >= lines_.size()) break;
        const DrawnLine drawn = drawnLine(index);
        const FirstColumn start = firstColumnOf(drawn);
        if (start.column >= drawn.size()) continue;
        const Row shown(drawn.mid(start.column, columns), metrics, symbols_);
        const int y = row * height;
        shown.draw(painter, start.left, y + ascent, 0, shown.size(), text);

        if (from == to || index < from.line || index > to.line) continue;
        // Paint the selected part of this row over the text.
        const std::size_t selStart = index == from.line ? from.column : 0;
        const std::size_t selEnd = index == to.line ? to.column : drawn.size();
        const auto onScreen = [&](std::size_t column) {
            return static_cast<int>(
                std::clamp(column, start.column,
                           start.column + static_cast<std::size_t>(shown.size())) -
                start.column);
        };
        const int a = onScreen(selStart);
        const int b = onScreen(selEnd);
        if (a >= b) continue;
        const int x0 = start.left + shown.xAt(a);
        painter.fillRect(QRect(x0, y, start.left + shown.xAt(b) - x0, height), highlight);
        shown.draw(painter, start.left, y + ascent, a, b, highlightedText);
    }
}

LogLinesView::Position LogLinesView::positionAt(const QPoint& point) const
{
    if (lines_.empty()) return {};
    const auto row = static_cast<std::size_t>(std::max(point.y(), 0) / lineHeight());
    const std::size_t line =
        std::min(static_cast<std::size_t>(verticalScrollBar()->value()) + row, lines_.size() - 1);
    const DrawnLine drawn = drawnLine(line);
    // Measure only what is on screen.
    const FirstColumn start = firstColumnOf(drawn);
    if (start.column >= drawn.size()) return {line, drawn.size()};
    const Row shown(drawn.mid(start.column, columnsOnScreen()), fontMetrics(), symbols_);
    return {line, start.column + static_cast<std::size_t>(shown.indexAt(point.x() - start.left))};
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
    cursor_ = {at.line, drawnLength(at.line)};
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
        // The CR that ends a line is not drawn, and is not copied: the line break stands for it.
        const DrawnLine whole = drawnLine(line);
        const std::size_t start = line == from.line ? std::min(from.column, whole.size()) : 0;
        const std::size_t end = line == to.line ? std::min(to.column, whole.size()) : whole.size();
        if (line != from.line) text += QChar('\n');
        if (end > start) text += whole.mid(start, end - start);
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
        cursor_ = lines_.empty() ? Position{}
                                 : Position{lines_.size() - 1, drawnLength(lines_.size() - 1)};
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
