/*
 * A QWidget that plots a plot::Capture's series. Each paint takes an X range, live from the
 * settings or frozen while paused, reduces every shown series to one column per pixel, takes Y
 * from those columns unless fixed or frozen, then draws grid, tick labels, axis title, curves and
 * a legend. The painted range is kept in shown_, so pausing freezes exactly what is on screen;
 * wheel and drag pause the view and edit frozen_, and double-click returns to the range held at
 * the pause. paint() also rebuilds hidden_ and legendRows_, which the mouse handlers read, so
 * clicks act on the last frame drawn.
 */
#include "qtview/plot_view.h"

#include "forms/memo.h"
#include "plot/plot_settings.h"
#include "plot/texts.h"
#include "qtview/convert.h"
#include "text/fill.h"
#include "text/utf8.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velmora::qtview {

namespace {

constexpr int kTop = 8;
constexpr int kRight = 14;
constexpr double kMostPixels = 1e6; // mapped coordinates are held to this, far off screen

QColor colorOf(std::uint32_t rgb)
{
    // The settings keep colours as 0xRRGGBB; fromRgb with a QRgb ignores the alpha byte.
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// A series' label as the device wrote it: UTF-8 when it is, Windows-1251 otherwise.
QString labelOf(const std::string& bytes)
{
    return lineToQt(bytes, text::isUtf8Text(bytes) ? forms::LineEncoding::Utf8
                                                   : forms::LineEncoding::Windows1251);
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into about `parts`.
double niceStep(double span, int parts)
{
    // Example: span 37 in 4 parts gives raw 9.25 and power 1; 1, 2 and 5 are too small, so the
    // step is 10. Span 0.3 in 3 parts gives 0.1.
    const double raw = span / std::max(parts, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power) return factor * power;
    return 10.0 * power;
}

QString tickText(double value, double step)
{
    // Summing steps leaves values like 1e-17 where zero is meant; they print as 0 rather than in
    // exponent form.
    if (std::abs(value) < step * 1e-9) value = 0;
    const double magnitude = std::max(std::abs(value), step);
    if (magnitude >= 1e7 || magnitude < 1e-4) return QString::number(value, 'g', 4);
    // Decimals follow the step: a step of 0.05 gives 2 ("0.15"), a step of 20 gives -1, clamped to
    // 0.
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 10);
    return QString::number(value, 'f', decimals);
}

// The Y range that holds every finite sample shown, with a little room above and below.
std::optional<std::pair<double, double>> spanOf(const std::vector<plot::Reduction>& curves)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const plot::Reduction& curve : curves) {
        for (const plot::PixelColumn& column : curve.columns) {
            if (!column.any) continue;
            low = std::min(low, column.min);
            high = std::max(high, column.max);
        }
    }
    // No finite sample leaves low at +inf and high at -inf, so there is no span.
    if (!(low <= high)) return std::nullopt;
    // A flat curve gets a fixed margin: all values 5 give room 1 and the range 4 to 6. Otherwise
    // 5% a side: 10 to 30 becomes 9 to 31.
    if (high - low < 1e-12 * std::max(1.0, std::abs(high))) {
        const double room = std::max(std::abs(high) * 0.1, 1.0);
        return std::pair{low - room, high + room};
    }
    const double room = (high - low) * 0.05;
    return std::pair{low - room, high + room};
}

} // namespace

PlotView::PlotView(plot::PlotSettings& settings, WindowWords words, QWidget* parent)
    : QWidget(parent), settings_(settings), words_(words)
{
    // paint() fills the whole widget with white, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
    setToolTip(words_.text(plot::kViewHint));
}

void PlotView::setCapture(const plot::Capture* capture)
{
    capture_ = capture;
    // A new capture shows all its series again; paint() regrows hidden_ to the series count.
    hidden_.clear();
    update();
}

bool PlotView::seriesShown(std::size_t series) const
{
    // Series past the end of hidden_ have not been painted yet and count as shown.
    return series >= hidden_.size() || !hidden_[series];
}

void PlotView::setPaused(bool paused)
{
    if (paused == this->paused()) return;
    if (paused) {
        // Freezes the range last painted; atPause_ keeps it for double-click.
        frozen_ = shown_;
        atPause_ = shown_;
    } else {
        frozen_.reset();
    }
    update();
}

void PlotView::pauseForMouse()
{
    if (paused()) return;
    setPaused(true);
    // Runs the callback only when this call did the pausing, not when the view was already paused.
    if (pausedByMouse) pausedByMouse();
}

std::pair<double, double> PlotView::liveXRange() const
{
    const bool byTime = settings_.xAxis == plot::XAxis::ArrivalTime;
    // The window is in the X axis' unit: seconds for arrival time, a number of lines otherwise.
    const double window = byTime ? settings_.windowMs / 1000.0 : settings_.windowSamples;
    if (capture_ == nullptr || capture_->linesHeld() == 0) return {0.0, window};
    const double first = plot::xOf(*capture_, settings_.xAxis, capture_->firstLine());
    const double last = plot::xOf(*capture_, settings_.xAxis, capture_->endLine() - 1);
    if (settings_.showAll) {
        // A line's number covers [n, n + 1): the last one is inside the range.
        const double end = byTime ? last : last + 1;
        // Keeps the range from being empty: a single held line spans one line, or one millisecond
        // by time.
        return {first, std::max(end, first + (byTime ? 0.001 : 1.0))};
    }
    // A rolling window fills from the left, then moves with the newest line.
    const double end = byTime ? last : last + 1;
    // Example with window 100 and first 0: end 40 gives 0 to 100, end 250 gives 150 to 250.
    if (end - window <= first) return {first, first + window};
    return {end - window, end};
}

QRect PlotView::plotArea() const
{
    const QFontMetrics metrics(font());
    // Room on the left for a wide tick label, and below for two text rows: tick labels and the
    // axis title.
    const int left = metrics.horizontalAdvance(QStringLiteral("-0.000e+00")) + 10;
    const int bottom = metrics.height() * 2 + 10;
    return rect().adjusted(left, kTop, -kRight, -bottom);
}

void PlotView::paintEvent(QPaintEvent*)
{
    ++framesDrawn_;
    QElapsedTimer took;
    took.start();
    paint();
    // nsecsElapsed is nanoseconds; dividing by 1e6 keeps the last frame's cost in milliseconds.
    lastFrameMs_ = took.nsecsElapsed() / 1e6;
}

void PlotView::paint()
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect area = plotArea();
    if (area.width() < 2 || area.height() < 2) return;
    const QFontMetrics metrics(font());

    // The X range, then the curves over it, then Y from them.
    Range range = frozen_.value_or(Range{});
    if (!frozen_) std::tie(range.x0, range.x1) = liveXRange();
    const std::size_t seriesCount = capture_ != nullptr ? capture_->seriesCount() : 0;
    // hidden_ only grows here, so flags set by clicks survive while the capture gains series.
    if (hidden_.size() < seriesCount) hidden_.resize(seriesCount, false);
    std::vector<plot::Reduction> curves(seriesCount);
    // Column bounds are found once and shared by every series; hidden series keep an empty
    // reduction and count nowhere in the Y span.
    if (seriesCount > 0 && capture_->linesHeld() > 0) {
        const auto bounds =
            plot::columnBounds(*capture_, settings_.xAxis, range.x0, range.x1, area.width());
        for (std::size_t s = 0; s < seriesCount; ++s)
            if (!hidden_[s])
                curves[s] = plot::reduceToColumns(*capture_, s, settings_.xAxis, bounds);
    }
    // A frozen range keeps its Y as well; only the live view recomputes it.
    if (!frozen_) {
        if (settings_.fixedY) {
            range.y0 = settings_.yMin;
            range.y1 = settings_.yMax;
        } else if (const auto span = spanOf(curves)) {
            std::tie(range.y0, range.y1) = *span;
        } else {
            range.y0 = 0;
            range.y1 = 1;
        }
    }
    shown_ = range;

    const double xScale = area.width() / (range.x1 - range.x0);
    const double yScale = area.height() / (range.y1 - range.y0);
    const auto mapX = [&](double x) {
        return std::clamp(area.left() + (x - range.x0) * xScale, -kMostPixels, kMostPixels);
    };
    const auto mapY = [&](double y) {
        // QRect::bottom() is the last pixel row, so y0 maps one row below it, to the area's lower
        // edge.
        return std::clamp(area.bottom() + 1 - (y - range.y0) * yScale, -kMostPixels, kMostPixels);
    };

    // Grid and ticks.
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    // About one X tick per 90 pixels and one Y tick per 40, never fewer than 2 parts: a 450-wide
    // area asks for 5.
    const double xStep = niceStep(range.x1 - range.x0, std::max(area.width() / 90, 2));
    const double yStep = niceStep(range.y1 - range.y0, std::max(area.height() / 40, 2));
    std::vector<std::pair<double, double>> xTicks; // value, pixel
    std::vector<std::pair<double, double>> yTicks;
    // Starts at the first multiple of the step at or after x0; 200 ticks bound the loop.
    for (double x = std::ceil(range.x0 / xStep) * xStep; x <= range.x1 && xTicks.size() < 200;
         x += xStep)
        xTicks.emplace_back(x, mapX(x));
    for (double y = std::ceil(range.y0 / yStep) * yStep; y <= range.y1 && yTicks.size() < 200;
         y += yStep)
        yTicks.emplace_back(y, mapY(y));
    for (const auto& [value, x] : xTicks)
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (const auto& [value, y] : yTicks)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));

    // The theme's text colour is used only if it is dark, since the background is always white.
    painter.setPen(palette().color(QPalette::WindowText).value() < 128
                       ? palette().color(QPalette::WindowText)
                       : QColor(Qt::black));
    // The frame is shrunk by one because a one-pixel pen draws one pixel past a rectangle's right
    // and bottom.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    for (const auto& [value, x] : xTicks) {
        const QString label = tickText(value, xStep);
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(x - width / 2.0, area.bottom() + 4 + metrics.ascent()), label);
    }
    for (const auto& [value, y] : yTicks) {
        const QString label = tickText(value, yStep);
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(area.left() - 6 - width, y + metrics.ascent() / 2.0 - 1), label);
    }
    const QString xTitle = words_.text(
        settings_.xAxis == plot::XAxis::ArrivalTime ? plot::kArrivalTime : plot::kSampleNumber);
    painter.drawText(
        QRect(area.left(), area.bottom() + 4 + metrics.height(), area.width(), metrics.height()),
        Qt::AlignHCenter, xTitle);

    // The curves, each through its columns: in from the column before at its first sample,
    // down and up over its smallest and largest, out at its last.
    painter.save();
    // Inset by one so curves never paint over the frame.
    painter.setClipRect(area.adjusted(1, 1, -1, -1));
    QPolygonF line;
    // Draws the points gathered so far as one stroke and starts a new one; a lone point is
    // dropped.
    const auto flush = [&] {
        if (line.size() > 1) painter.drawPolyline(line);
        line.clear();
    };
    for (std::size_t s = 0; s < seriesCount; ++s) {
        if (hidden_[s]) continue;
        const plot::Reduction& curve = curves[s];
        // A one-pixel pen, not antialiased: Qt's fast path for long polylines.
        painter.setPen(QPen(colorOf(plot::seriesColor(settings_, s)), 1));
        line.clear();
        // A sample left of the range links the curve to the left edge.
        if (curve.before && std::isfinite(curve.before->value))
            line << QPointF(mapX(curve.before->x), mapY(curve.before->value));
        for (std::size_t c = 0; c < curve.columns.size(); ++c) {
            const plot::PixelColumn& column = curve.columns[c];
            // Column c is drawn at the middle of pixel column c.
            const double x = area.left() + static_cast<double>(c) + 0.5;
            if (!column.any) {
                if (!std::isnan(column.first)) continue; // no sample here: the curve goes on
                flush();                                 // only not-a-number here: it breaks
                continue;
            }
            if (!std::isfinite(column.first))
                flush();
            else
                line << QPointF(x, mapY(column.first));
            // First, then smallest and largest, draw the column's whole spread as one vertical
            // stroke.
            line << QPointF(x, mapY(column.min)) << QPointF(x, mapY(column.max));
            // A non-finite last sample breaks the line so the next column does not join this one.
            if (std::isfinite(column.last)) {
                line << QPointF(x, mapY(column.last));
            } else {
                flush();
            }
        }
        if (curve.after && std::isfinite(curve.after->value))
            line << QPointF(mapX(curve.after->x), mapY(curve.after->value));
        flush();
    }
    painter.restore();

    // The legend, inside the plot's top left corner.
    legendRows_.assign(seriesCount, QRect());
    if (seriesCount > 0) {
        int widest = 0;
        for (std::size_t s = 0; s < seriesCount; ++s)
            widest = std::max(widest, metrics.horizontalAdvance(labelOf(capture_->seriesName(s))));
        const int rowHeight = metrics.height() + 2;
        const int rowsFit = std::max((area.height() - 8) / rowHeight, 1);
        // Entries fill columns top to bottom: with 7 series and 3 rows fitting there are 3 columns
        // of at most 3, and series 4 sits in column 1, row 1.
        const int columns = (static_cast<int>(seriesCount) + rowsFit - 1) / rowsFit;
        const int rows = std::min(static_cast<int>(seriesCount), rowsFit);
        // 28 covers the colour swatch, drawn from 4 to 22, and a gap; 10 pads after the widest
        // label.
        const int entryWidth = 28 + widest + 10;
        const QRect box(area.left() + 6, area.top() + 6, entryWidth * columns + 4,
                        rowHeight * rows + 4);
        // Alpha 220 lets curves show faintly through the legend.
        painter.fillRect(box, QColor(255, 255, 255, 220));
        painter.setPen(QColor(0xA0, 0xA0, 0xA0));
        painter.drawRect(box);
        for (std::size_t s = 0; s < seriesCount; ++s) {
            const int column = static_cast<int>(s) / rowsFit;
            const int row = static_cast<int>(s) % rowsFit;
            const QRect entry(box.left() + 2 + column * entryWidth, box.top() + 2 + row * rowHeight,
                              entryWidth, rowHeight);
            legendRows_[s] = entry;
            const QColor color = colorOf(plot::seriesColor(settings_, s));
            const int middle = entry.center().y();
            // Hidden series draw their swatch and name in grey but stay clickable.
            painter.setPen(QPen(hidden_[s] ? QColor(0xC0, 0xC0, 0xC0) : color, 3));
            painter.drawLine(entry.left() + 4, middle, entry.left() + 22, middle);
            painter.setPen(hidden_[s] ? QColor(0xA0, 0xA0, 0xA0) : QColor(Qt::black));
            painter.drawText(QPointF(entry.left() + 28, entry.top() + 1 + metrics.ascent()),
                             labelOf(capture_->seriesName(s)));
        }
    } else if (capture_ != nullptr) {
        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.drawText(area.adjusted(20, 0, -20, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         words_.text(plot::kWaiting));
    }
}

std::optional<std::size_t> PlotView::legendEntryAt(const QPoint& point) const
{
    for (std::size_t s = 0; s < legendRows_.size(); ++s)
        if (legendRows_[s].contains(point)) return s;
    return std::nullopt;
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    const QRect area = plotArea();
    // 120 units make one wheel notch; finer wheels give fractional steps.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || area.width() < 2) return;
    pauseForMouse();
    Range& r = *frozen_;
    // One notch up gives 0.8 of the span, one down 1.25.
    const double factor = std::pow(0.8, steps); // up zooms in
    const QPointF at = event->position();
    if (event->modifiers() & Qt::ControlModifier) {
        // The value under the cursor stays put: for X from 0 to 100 with the cursor at 25 and
        // factor 0.8, the range becomes 5 to 85.
        const double y = r.y0 + (area.bottom() + 1 - at.y()) / area.height() * (r.y1 - r.y0);
        r.y0 = y - (y - r.y0) * factor;
        r.y1 = y + (r.y1 - y) * factor;
    } else {
        const double x = r.x0 + (at.x() - area.left()) / area.width() * (r.x1 - r.x0);
        r.x0 = x - (x - r.x0) * factor;
        r.x1 = x + (r.x1 - x) * factor;
    }
    // Not so far in that the numbers run out of digits.
    if (r.x1 - r.x0 < 1e-9 * std::max(1.0, std::abs(r.x0)))
        r.x1 = r.x0 + 1e-9 * std::max(1.0, std::abs(r.x0));
    if (r.y1 - r.y0 < 1e-12 * std::max(1.0, std::abs(r.y0)))
        r.y1 = r.y0 + 1e-12 * std::max(1.0, std::abs(r.y0));
    update();
    event->accept();
}

void PlotView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (const auto series = legendEntryAt(event->position().toPoint())) {
        // A left click on a legend entry toggles that series and does not pan.
        hidden_[*series] = !hidden_[*series];
        update();
        return;
    }
    if (!plotArea().contains(event->position().toPoint())) return;
    pauseForMouse();
    dragFrom_ = event->position().toPoint();
    // Moves are measured from this start, not added up, so they do not drift.
    dragStart_ = *frozen_;
    setCursor(Qt::ClosedHandCursor);
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragFrom_ || !frozen_) return;
    const QRect area = plotArea();
    const QPoint moved = event->position().toPoint() - *dragFrom_;
    // Pixels become axis units by the starting span: 50 pixels right over 500 with span 100 moves
    // X by 10.
    const double dx = moved.x() * (dragStart_.x1 - dragStart_.x0) / area.width();
    const double dy = moved.y() * (dragStart_.y1 - dragStart_.y0) / area.height();
    *frozen_ = {dragStart_.x0 - dx, dragStart_.x1 - dx, dragStart_.y0 + dy, dragStart_.y1 + dy};
    update();
}

void PlotView::mouseReleaseEvent(QMouseEvent*)
{
    dragFrom_.reset();
    unsetCursor();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Clicks on the legend already toggled a series, so double-click there leaves the range alone.
    if (legendEntryAt(event->position().toPoint())) return;
    if (!frozen_) return;
    // Returns to the range held at the pause; the view stays paused.
    frozen_ = atPause_;
    update();
}

void PlotView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opens only over a legend entry.
    const auto series = legendEntryAt(event->pos());
    if (!series || capture_ == nullptr) return;
    const std::size_t s = *series;
    const QString name = labelOf(capture_->seriesName(s));
    QMenu menu(this);
    QAction* shown = menu.addAction(words_.text(plot::kShowSeries).arg(name));
    shown->setCheckable(true);
    shown->setChecked(!hidden_[s]);
    QObject::connect(shown, &QAction::toggled, this, [this, s](bool on) {
        // Checked because setCapture can empty hidden_ while the menu is open.
        if (s < hidden_.size()) hidden_[s] = !on;
        update();
    });
    menu.addAction(words_.text(plot::kColor).arg(name), this, [this, s] { chooseColor(s); });
    menu.exec(event->globalPos());
}

void PlotView::chooseColor(std::size_t series)
{
    const QColor chosen =
        QColorDialog::getColor(colorOf(plot::seriesColor(settings_, series)), this);
    // Cancelling the dialog gives an invalid colour and changes nothing.
    if (!chosen.isValid()) return;
    // Colours go with the series' places (the settings file keeps the first few).
    while (settings_.colors.size() <= series)
        settings_.colors.push_back(plot::defaultSeriesColor(settings_.colors.size()));
    // Stores 0xRRGGBB, dropping alpha, to match the format read by colorOf.
    settings_.colors[series] = chosen.rgb() & 0xFFFFFF;
    update();
}

} // namespace velmora::qtview
