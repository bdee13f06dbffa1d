#pragma once

#include "plot/column_reduction.h"
#include "qtview/translation.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::plot {
struct PlotSettings;
}

namespace velmora::qtview {

// The plot itself: each shown series of the capture as a curve, drawn with QPainter from one
// reduction per pixel column (its smallest and largest sample there, so that a one-sample
// spike is never hidden), with axes, a grid and a legend. Drawn only when asked (update()),
// never per sample. Live, it follows the capture (a rolling window or everything); paused, it
// holds its range, which the mouse zooms (wheel; with Ctrl the Y axis) and pans (drag); a double
// click gives back the range the pause began with. Zooming or panning a live view pauses it.
// A click on a legend entry hides or shows its series; its context menu picks the colour.
class PlotView : public QWidget
{
public:
    PlotView(plot::PlotSettings& settings, WindowWords words, QWidget* parent);

    // The capture to draw, or none (nothing is drawn but the axes).
    void setCapture(const plot::Capture* capture);

    void setPaused(bool paused);
    bool paused() const { return frozen_.has_value(); }
    // Runs when the mouse paused the view.
    std::function<void()> pausedByMouse;

    // Frames drawn so far, for the figures, and how long the last one took.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    double lastFrameMs() const { return lastFrameMs_; }

    // Whether a series is drawn; new series are.
    bool seriesShown(std::size_t series) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Range
    {
        double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    };
    void paint();
    // The X range a live view shows now.
    std::pair<double, double> liveXRange() const;
    QRect plotArea() const;
    void pauseForMouse();
    std::optional<std::size_t> legendEntryAt(const QPoint& point) const;
    void chooseColor(std::size_t series);

    plot::PlotSettings& settings_;
    WindowWords words_;
    const plot::Capture* capture_ = nullptr;
    std::optional<Range> frozen_;   // paused: the range shown
    Range atPause_;                 // the range the pause began with
    Range shown_;                   // what the last frame showed
    std::vector<bool> hidden_;      // by series
    std::vector<QRect> legendRows_; // by series, where the last frame drew them
    std::optional<QPoint> dragFrom_;
    Range dragStart_;
    std::uint64_t framesDrawn_ = 0;
    double lastFrameMs_ = 0;
};

} // namespace velmora::qtview
