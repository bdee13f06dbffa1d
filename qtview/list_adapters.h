#pragma once

#include "qtview/control_adapter.h"

class QComboBox;
class QListWidget;

namespace velmora::forms {
class ComboBox;
class ListBox;
} // namespace velmora::forms

namespace velmora::qtview {

class ListBoxAdapter : public ControlAdapter
{
public:
    ListBoxAdapter(forms::ListBox& list, QWidget* parent);

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }

private:
    forms::ListBox& list_;
    QListWidget* widgetList_;
    int rowPickedByPress_ = -1; // the row a mouse press just selected, which its click repeats
};

// An editable drop-down. Each entry's description becomes its tool-tip.
class ComboBoxAdapter : public ControlAdapter
{
public:
    ComboBoxAdapter(forms::ComboBox& combo, QWidget* parent);

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyToolTip();
    // A text a little too wide for the narrow boxes of the top bar ("4000000" in the baud box) is
    // drawn a pixel smaller so that it shows whole; one far too wide (a port's path) keeps its
    // size and scrolls as it always has.
    void fitText();

    forms::ComboBox& combo_;
    QComboBox* box_;
};

} // namespace velmora::qtview
