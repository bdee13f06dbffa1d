/*
 * Builds the plot window's controls and writes each change of them into the shared plot settings,
 * then applies them through the wiring. Redraws are paced by two single-shot timers: arriving
 * lines start the frame timer, and each frame restarts a quiet timer for one last status update.
 * The status line's rate comes from a short queue of timed line counts. Saves go through QSaveFile
 * so a failed write leaves any earlier file as it was. PlotWindowHost creates the window on first
 * request and makes sure it is gone before the host itself is.
 */
#include "qtview/plot_window.h"

#include "app/plot_wiring.h"
#include "plot/csv_export.h"
#include "plot/texts.h"
#include "qtview/plot_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora::qtview {

namespace {

constexpr int kFrameMs = 34; // at most 30 frames a second
// The spacing between frames is at least twice the last frame's drawing time: a 25 ms frame gives
// 50 ms, so drawing never takes more than half of the time.
constexpr double kSlowFrameFactor = 2;
constexpr int kQuietMs = 1100; // after this without lines the rate shows 0
// The rate is taken over roughly the last second of counts; kQuietMs is a little longer, so the
// quiet update finds a count at least this old.
constexpr int kRateWindowMs = 1000;

// Indexes into span_, in the order its items are added.
enum SpanChoice
{
    kLast = 0,
    kAll = 1,
};

} // namespace

PlotWindow::PlotWindow(app::PlotWiring& plot, const Translation& translation)
    : plot_(plot), words_{translation, contexts::kPlotWindow}
{
    // Closing deletes the window; the host's QPointer then reads null, and the next showWindow
    // builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(words_.text(plot::kWindowTitle));
    view_ = new PlotView(plot_.settings, words_, this);
    view_->setCapture(&plot_.feed().capture());
    buildControls();

    // Neither timer repeats: frameTimer_ starts again only from linesArrived, so while no lines
    // come no frames are drawn.
    frameTimer_.setSingleShot(true);
    quietTimer_.setSingleShot(true);
    QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { frame(); });
    QObject::connect(&quietTimer_, &QTimer::timeout, this, [this] { showStatus(); });
    sinceFrame_.start();
    clock_.start();
    // Cleared again in endCapture, so the feed never calls into a window that has gone.
    plot_.feed().linesArrived = [this] { linesArrived(); };
    view_->pausedByMouse = [this] {
        // Keeps toggled from firing, because the view has already paused itself; only the button's
        // look and the status follow.
        const QSignalBlocker quiet(pause_);
        pause_->setChecked(true);
        showStatus();
    };

    auto* csv = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    QObject::connect(csv, &QShortcut::activated, this, [this] { saveCsv(); });
    auto* png = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), this);
    QObject::connect(png, &QShortcut::activated, this, [this] { savePng(); });

    // Runs after the controls are built; placing_ keeps the resulting move and resize events from
    // writing the geometry back.
    placeFromSettings();
    showStatus();
}

PlotWindow::~PlotWindow()
{
    // Runs once only, because ended_ guards it; a window that was closed and then destroyed does
    // the work a single time.
    endCapture();
}

void PlotWindow::endCapture()
{
    if (ended_) return;
    ended_ = true;
    frameTimer_.stop();
    quietTimer_.stop();
    // The view lets go of the capture before the wiring is told that the window closed.
    view_->setCapture(nullptr);
    // The hook is cleared and closed() is called only while the wiring is still open.
    if (plot_.isOpen()) {
        plot_.feed().linesArrived = nullptr;
        plot_.closed();
    }
}

void PlotWindow::buildControls()
{
    const plot::PlotSettings& s = plot_.settings;
    const auto label = [this](const std::string& text) {
        return new QLabel(words_.text(text), this);
    };

    pause_ = new QPushButton(words_.text(plot::kPause), this);
    pause_->setCheckable(true);
    QObject::connect(pause_, &QPushButton::toggled, this, [this](bool on) {
        view_->setPaused(on);
        showStatus();
    });
    auto* clear = new QPushButton(words_.text(plot::kClear), this);
    QObject::connect(clear, &QPushButton::clicked, this, [this] {
        // The view is handed the capture again as the wiring gives it after clearing, and the rate
        // starts over with no old counts.
        plot_.clear();
        view_->setCapture(&plot_.feed().capture());
        counts_.clear();
        showStatus();
    });

    xAxis_ = new QComboBox(this);
    xAxis_->addItem(words_.text(plot::kArrivalTime));
    xAxis_->addItem(words_.text(plot::kSampleNumber));
    xAxis_->setCurrentIndex(s.xAxis == plot::XAxis::SampleNumber ? 1 : 0);
    span_ = new QComboBox(this);
    span_->addItem(words_.text(plot::kShowLast));
    span_->addItem(words_.text(plot::kEverything));
    span_->setCurrentIndex(s.showAll ? kAll : kLast);
    window_ = new QDoubleSpinBox(this);
    // valueChanged then fires only on Enter or loss of focus, not on each digit, so settings are
    // not applied mid-typing.
    window_->setKeyboardTracking(false);
    showWindowSpan();

    fixedY_ = new QCheckBox(words_.text(plot::kFixedY), this);
    fixedY_->setChecked(s.fixedY);
    yMin_ = new QDoubleSpinBox(this);
    yMax_ = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* box : {yMin_, yMax_}) {
        box->setRange(-1e12, 1e12);
        box->setDecimals(3);
        box->setKeyboardTracking(false);
        box->setMinimumWidth(90);
    }
    yMin_->setValue(s.yMin);
    yMax_->setValue(s.yMax);

    prefix_ = new QLineEdit(
        QString::fromUtf8(s.prefix.data(), static_cast<qsizetype>(s.prefix.size())), this);
    prefix_->setMaxLength(static_cast<int>(plot::PlotSettings::kLongestPrefix));
    prefix_->setToolTip(words_.text(plot::kPrefixHint));
    prefix_->setMaximumWidth(120);
    bound_ = new QSpinBox(this);
    bound_->setRange(static_cast<int>(plot::PlotSettings::kLeastBound),
                     static_cast<int>(plot::PlotSettings::kMostBound));
    bound_->setSingleStep(100'000);
    bound_->setGroupSeparatorShown(true);
    bound_->setKeyboardTracking(false);
    bound_->setValue(static_cast<int>(s.boundLines));
    bound_->setToolTip(words_.text(plot::kBoundHint));
    auto* csv = new QPushButton(words_.text(plot::kSaveCsv), this);
    auto* png = new QPushButton(words_.text(plot::kSavePng), this);
    QObject::connect(csv, &QPushButton::clicked, this, [this] { saveCsv(); });
    QObject::connect(png, &QPushButton::clicked, this, [this] { savePng(); });

    const auto changed = [this] { takeChoices(); };
    // The window box also changes unit, between seconds and lines, so it is shown anew for the
    // chosen axis.
    QObject::connect(xAxis_, &QComboBox::currentIndexChanged, this, [this] {
        takeChoices();
        showWindowSpan();
    });
    QObject::connect(span_, &QComboBox::currentIndexChanged, this, changed);
    QObject::connect(window_, &QDoubleSpinBox::valueChanged, this, changed);
    QObject::connect(fixedY_, &QCheckBox::toggled, this, changed);
    QObject::connect(yMin_, &QDoubleSpinBox::valueChanged, this, changed);
    QObject::connect(yMax_, &QDoubleSpinBox::valueChanged, this, changed);
    // The prefix is taken only when editing ends, not on each keystroke.
    QObject::connect(prefix_, &QLineEdit::editingFinished, this, changed);
    QObject::connect(bound_, &QSpinBox::valueChanged, this, changed);

    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* first = new QHBoxLayout;
    first->addWidget(pause_);
    first->addWidget(clear);
    first->addSpacing(12);
    first->addWidget(label(plot::kXAxis));
    first->addWidget(xAxis_);
    first->addSpacing(12);
    first->addWidget(label(plot::kShow));
    first->addWidget(span_);
    first->addWidget(window_);
    first->addStretch(1);
    first->addWidget(csv);
    first->addWidget(png);
    auto* second = new QHBoxLayout;
    second->addWidget(fixedY_);
    second->addWidget(yMin_);
    second->addWidget(label(plot::kYTo));
    second->addWidget(yMax_);
    second->addSpacing(12);
    second->addWidget(label(plot::kPrefix));
    second->addWidget(prefix_);
    second->addSpacing(12);
    second->addWidget(label(plot::kBound));
    second->addWidget(bound_);
    second->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(6, 6, 6, 4);
    whole->addLayout(first);
    whole->addLayout(second);
    whole->addWidget(view_, 1);
    whole->addWidget(status_);
}

void PlotWindow::showWindowSpan()
{
    // Setting the range, suffix and value would emit valueChanged; the blocker keeps that from
    // running takeChoices again.
    const QSignalBlocker quiet(window_);
    const plot::PlotSettings& s = plot_.settings;
    if (s.xAxis == plot::XAxis::ArrivalTime) {
        window_->setDecimals(1);
        window_->setRange(0.1, 1e6);
        window_->setSingleStep(1);
        window_->setSuffix(words_.text(plot::kSecondsSuffix));
        // Kept in milliseconds and shown in seconds: 2500 ms shows as 2.5 s.
        window_->setValue(s.windowMs / 1000.0);
    } else {
        window_->setDecimals(0);
        window_->setRange(2, 1e8);
        window_->setSingleStep(100);
        window_->setSuffix(words_.text(plot::kLinesSuffix));
        window_->setValue(s.windowSamples);
    }
    window_->setEnabled(!s.showAll);
}

void PlotWindow::takeChoices()
{
    plot::PlotSettings& s = plot_.settings;
    s.xAxis = xAxis_->currentIndex() == 1 ? plot::XAxis::SampleNumber : plot::XAxis::ArrivalTime;
    s.showAll = span_->currentIndex() == kAll;
    window_->setEnabled(!s.showAll);
    if (s.xAxis == plot::XAxis::ArrivalTime) {
        // A box value of 0.1 s gives 100 ms; the clamp keeps the product within what a uint32 can
        // hold.
        s.windowMs = static_cast<std::uint32_t>(std::clamp(window_->value() * 1000.0, 100.0, 1e9));
    } else {
        s.windowSamples = static_cast<std::uint32_t>(std::clamp(window_->value(), 2.0, 1e8));
    }
    s.fixedY = fixedY_->isChecked();
    // The pair is taken only when min is strictly below max; with min 5 and max 5 the earlier
    // limits stay in the settings.
    if (yMin_->value() < yMax_->value()) {
        s.yMin = yMin_->value();
        s.yMax = yMax_->value();
    }
    const QByteArray prefix = prefix_->text().toUtf8();
    s.prefix = std::string(prefix.constData(), static_cast<std::size_t>(prefix.size()));
    s.boundLines = static_cast<std::uint32_t>(bound_->value());
    // Applied only after every field is written, so the wiring sees one consistent set of
    // settings.
    plot_.applySettings();
    // Redraws even while paused, so a new fixed Y range shows at once.
    view_->update();
    showStatus();
}

void PlotWindow::placeFromSettings()
{
    placing_ = true;
    const plot::PlotSettings& s = plot_.settings;
    if (s.width > 0 && s.height > 0) {
        resize(s.width, s.height);
        // Only where a screen still shows it (a second monitor may be gone).
        const QRect wanted(s.left, s.top, s.width, s.height);
        if (QGuiApplication::screenAt(wanted.center()) != nullptr) move(s.left, s.top);
    } else {
        resize(960, 600);
    }
    placing_ = false;
}

void PlotWindow::keepGeometry()
{
    // Events from placeFromSettings, or from before the window is shown, leave the saved geometry
    // alone.
    if (placing_ || !isVisible()) return;
    plot::PlotSettings& s = plot_.settings;
    s.left = pos().x();
    s.top = pos().y();
    s.width = width();
    s.height = height();
}

void PlotWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepGeometry();
}

void PlotWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    keepGeometry();
}

void PlotWindow::closeEvent(QCloseEvent* event)
{
    // Geometry is saved before the capture ends, while the window is still visible.
    keepGeometry();
    endCapture();
    event->accept();
}

void PlotWindow::linesArrived()
{
    // Lines that arrive while a frame is pending are drawn by that same frame.
    if (frameTimer_.isActive()) return;
    // At most 30 frames a second, and fewer when a frame is slow (a million samples a series
    // on screen): drawing takes no more than half of the time, the receive path the rest.
    const double spacing = std::max<double>(kFrameMs, kSlowFrameFactor * view_->lastFrameMs());
    // Only the time still missing is waited: a spacing of 34 ms with 10 ms gone since the last
    // frame starts the timer at 24 ms, and an overdue frame starts it at 0.
    frameTimer_.start(
        std::max(0, static_cast<int>(spacing) - static_cast<int>(sinceFrame_.elapsed())));
}

void PlotWindow::frame()
{
    sinceFrame_.restart();
    showStatus();
    // A paused view keeps its picture, but the counts in the status line still move.
    if (!view_->paused()) view_->update();
    // Restarted by every frame, so it fires only 1100 ms after the last one; its showStatus finds
    // no new lines and shows the rate as 0.
    quietTimer_.start(kQuietMs);
}

void PlotWindow::showStatus()
{
    if (ended_ || !plot_.isOpen()) return;
    const plot::Capture& capture = plot_.feed().capture();
    const std::int64_t now = clock_.elapsed();
    const std::uint64_t lines = capture.linesAdded() + capture.linesSkipped();
    counts_.push_back({now, lines});
    // Drops old counts until the front is the newest one at least a second old. With counts at 0,
    // 400 and 900 ms and now at 1300, the front stays at 0; 2600 more lines then give 2000 a
    // second.
    while (counts_.size() >= 2 && now - counts_[1].ms >= kRateWindowMs)
        counts_.pop_front();
    const Count& since = counts_.front();
    // On the first call the only count is the one just pushed, so its time equals now and the rate
    // is 0.
    const double rate = now > since.ms ? (lines - since.lines) * 1000.0 / (now - since.ms) : 0.0;

    QString text = words_.text(plot::kStatus)
                       .arg(QString::number(std::llround(rate)))
                       .arg(capture.linesSkipped())
                       .arg(capture.samplesHeld());
    if (capture.valuesRefused() > 0)
        text += words_.text(plot::kStatusRefused).arg(capture.valuesRefused());
    if (capture.valuesRepeated() > 0)
        text += words_.text(plot::kStatusRepeated).arg(capture.valuesRepeated());
    if (capture.linesDropped() > 0)
        text += words_.text(plot::kStatusDropped).arg(capture.linesDropped());
    if (plot_.feed().splitter().linesCut() > 0)
        text += words_.text(plot::kStatusCut).arg(plot_.feed().splitter().linesCut());
    if (view_->paused()) text += words_.text(plot::kStatusPaused);
    status_->setText(text);
}

bool PlotWindow::saveCsvTo(const QString& file, QString& error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    // Write errors from these pieces are not checked here; they surface as a failing commit.
    plot::writeCsv(plot_.feed().capture(), [&out](std::string_view piece) {
        out.write(piece.data(), static_cast<qint64>(piece.size()));
    });
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

bool PlotWindow::savePngTo(const QString& file, QString& error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    QImageWriter writer(&out, "png");
    // Grabs the view as it is drawn now, including a paused or zoomed range.
    if (!writer.write(view_->grab().toImage())) {
        error = writer.errorString();
        // Discards the temporary file so that commit cannot put a half-written image in place.
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

void PlotWindow::tellNotSaved(const QString& file, const QString& reason)
{
    QMessageBox::warning(this, windowTitle(),
                         words_.text(plot::kNotSaved).arg(QDir::toNativeSeparators(file), reason));
}

void PlotWindow::saveCsv()
{
    const QString suggested =
        QDateTime::currentDateTime().toString(QStringLiteral("'plot_'yyyyMMdd_HHmmss'.csv'"));
    QString file = QFileDialog::getSaveFileName(this, words_.text(plot::kSaveCsvTitle), suggested,
                                                words_.text(plot::kCsvFiles));
    if (file.isEmpty()) return;
    // A name without any dot gets the .csv extension.
    if (!file.contains(QLatin1Char('.'))) file += QStringLiteral(".csv");
    QString error;
    if (!saveCsvTo(file, error)) tellNotSaved(file, error);
}

void PlotWindow::savePng()
{
    const QString suggested =
        QDateTime::currentDateTime().toString(QStringLiteral("'plot_'yyyyMMdd_HHmmss'.png'"));
    QString file = QFileDialog::getSaveFileName(this, words_.text(plot::kSavePngTitle), suggested,
                                                words_.text(plot::kPngFiles));
    if (file.isEmpty()) return;
    if (!file.contains(QLatin1Char('.'))) file += QStringLiteral(".png");
    QString error;
    if (!savePngTo(file, error)) tellNotSaved(file, error);
}

PlotWindowHost::PlotWindowHost(app::PlotWiring& plot, const Translation& translation)
    : plot_(plot), translation_(translation)
{
    plot_.showWindow = [this] {
        // The window is built on first request; after it has been closed and deleted the pointer
        // is null again, so a new one is built.
        if (!window_) window_ = new PlotWindow(plot_, translation_);
        // An open window is brought to the front and focused instead of being built twice.
        window_->show();
        window_->raise();
        window_->activateWindow();
    };
}

PlotWindowHost::~PlotWindowHost()
{
    // The wiring can no longer ask a host that is being destroyed to show a window.
    plot_.showWindow = nullptr;
    // Gone now, not later: the program it shows goes next.
    close();
    // close() on a window that deletes itself on close only schedules its deletion, so it is
    // deleted here; when it is already gone the pointer is null and the delete does nothing.
    delete window_.data();
}

void PlotWindowHost::close()
{
    if (window_) window_->close();
}

} // namespace velmora::qtview
