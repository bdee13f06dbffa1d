#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

namespace velmora::qtview {

// One wake-up for the window's timers that fall due together. Each timer that tells when it can
// next have work asks for a moment; the schedule wakes the process once, at the earliest moment
// asked for, and runs with it every timer due within a few milliseconds after it. The clock's
// second tick and the port's once-a-second check so cost one wake-up, not two a few
// milliseconds apart. A timer run early never misses anything: it is asked again before the
// loop waits.
class WakeSchedule : public QObject
{
public:
    explicit WakeSchedule(QObject* parent = nullptr);

    using Key = const void*;
    // Runs `wake` in delayMs (not before); a moment already asked for by this key and earlier is
    // kept.
    void ask(Key key, int delayMs, std::function<void()> wake);
    void cancel(Key key);
    // Whether this key has a moment asked for, and in how many milliseconds it comes (-1: none).
    int remainingMs(Key key) const;

    // Timers due this soon after the earliest one wake with it.
    static constexpr qint64 kTogetherMs = 5;

private:
    struct Asked
    {
        qint64 atMs;
        std::function<void()> wake;
    };
    void arm();
    void fire();

    QElapsedTimer clock_;
    QTimer timer_;
    std::map<Key, Asked> asked_;
};

} // namespace velmora::qtview
