#pragma once

#include "qtview/control_adapter.h"

namespace velmora::forms {
class Memo;
}

namespace velmora::qtview {

class SymbolTextEdit;

// A multi-line text window. New lines are gathered and added to the end of the document once
// per pass of the event loop, never by re-rendering what is already shown; the view follows
// them at the bottom unless the user has scrolled up. Control characters show as in the log.
class MemoAdapter : public ControlAdapter
{
public:
    MemoAdapter(forms::Memo& memo, QWidget* parent);

    void linesAppended(std::size_t firstNewLine) override;

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    QMenu* standardContextMenu(QObject* watched) override;

private:
    void scheduleUpdate();
    void update();

    forms::Memo& memo_;
    SymbolTextEdit* text_;
    std::size_t shownLines_ = 0; // model lines already in the document
    bool resetPending_ = false;
    bool updateScheduled_ = false;
};

class LogLinesView;

// A read-only text window that may hold a great many lines (the log): drawn straight from the
// model's lines, only what is on screen.
class LogAdapter : public ControlAdapter
{
public:
    LogAdapter(forms::Memo& memo, QWidget* parent);

    void linesAppended(std::size_t firstNewLine) override;

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    QMenu* standardContextMenu(QObject* watched) override;

private:
    LogLinesView* view_;
};

} // namespace velmora::qtview
