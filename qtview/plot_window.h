#pragma once

#include "qtview/translation.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <deque>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velmora::app {
class PlotWiring;
}

namespace velmora::qtview {

class PlotView;

// The plot window: the view, the choices above it and the status line below (lines a second,
// lines skipped, samples held, and whatever was refused, dropped or cut). It redraws on a timer
// of at most 30 frames a second while lines arrive (fewer when a frame takes long, so that the
// drawing never takes more than half of the time), and not at all while none do; one last
// update after a second of quiet shows the rate fall to 0. Ctrl+S saves the capture as CSV,
// Ctrl+Shift+S the view as PNG. Closing it ends the capture.
class PlotWindow : public QWidget
{
public:
    PlotWindow(app::PlotWiring& plot, const Translation& translation);
    ~PlotWindow() override;

    PlotView& view() { return *view_; }
    // Writes the capture as CSV into a file; false (with the reason in `error`) when it could
    // not.
    bool saveCsvTo(const QString& file, QString& error);
    bool savePngTo(const QString& file, QString& error);
    // Whether a frame or the last update after quiet is still to come: while neither is, the
    // window sleeps.
    bool frameDue() const { return frameTimer_.isActive() || quietTimer_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The capture ends with the window: once, whether it was closed or destroyed.
    void endCapture();
    void buildControls();
    void placeFromSettings();
    void keepGeometry();
    void linesArrived();
    void frame();
    void showStatus();
    void takeChoices();
    void showWindowSpan();
    void saveCsv();
    void savePng();
    void tellNotSaved(const QString& file, const QString& reason);

    app::PlotWiring& plot_;
    const WindowWords words_;
    PlotView* view_ = nullptr;
    QPushButton* pause_ = nullptr;
    QComboBox* xAxis_ = nullptr;
    QComboBox* span_ = nullptr;
    QDoubleSpinBox* window_ = nullptr;
    QCheckBox* fixedY_ = nullptr;
    QDoubleSpinBox* yMin_ = nullptr;
    QDoubleSpinBox* yMax_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QSpinBox* bound_ = nullptr;
    QLabel* status_ = nullptr;

    QTimer frameTimer_; // the next frame, while lines arrive
    QTimer quietTimer_; // a second after the last frame: the rate falls to 0
    QElapsedTimer sinceFrame_;
    QElapsedTimer clock_;
    // Lines counted at recent frames, for the rate.
    struct Count
    {
        std::int64_t ms;
        std::uint64_t lines;
    };
    std::deque<Count> counts_;
    bool placing_ = false;
    bool ended_ = false;
};

// Opens the plot window for the program's plot, and closes it with the program.
class PlotWindowHost
{
public:
    PlotWindowHost(app::PlotWiring& plot, const Translation& translation);
    ~PlotWindowHost();
    PlotWindowHost(const PlotWindowHost&) = delete;
    PlotWindowHost& operator=(const PlotWindowHost&) = delete;

    // The open window, or nullptr.
    PlotWindow* window() const { return window_; }
    void close();

private:
    app::PlotWiring& plot_;
    const Translation& translation_;
    QPointer<PlotWindow> window_;
};

} // namespace velmora::qtview
