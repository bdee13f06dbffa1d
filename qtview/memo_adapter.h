#pragma once

#include "qtview/control_adapter.h"

class QPlainTextEdit;

namespace velmora::forms {
class Memo;
}

namespace velmora::qtview {

// A multi-line text window. Appended lines are added to the end of the document, never by
// re-rendering what is already shown.
class MemoAdapter : public ControlAdapter
{
public:
    MemoAdapter(forms::Memo& memo, QWidget* parent);

    void linesAppended(std::size_t firstNewLine) override;

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }

private:
    forms::Memo& memo_;
    QPlainTextEdit* text_;
};

} // namespace velmora::qtview
