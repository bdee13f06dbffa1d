#pragma once

#include "qtview/control_adapter.h"

class QDropEvent;
class QLineEdit;

namespace velmora::forms {
class Edit;
}

namespace velmora::qtview {

class EditAdapter : public ControlAdapter
{
public:
    EditAdapter(forms::Edit& edit, QWidget* parent);

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool hasRoom() const override;
    void insertCharacter(char character) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text pasted or dropped at the widget's caret, over its selection: into the model's paste,
    // which runs it through the key-press handler and the typing limit.
    void paste(const QString& text);
    void showContextMenu(const QPoint& where);
    bool dropped(QDropEvent* event);

    forms::Edit& edit_;
    QLineEdit* line_;
    // Set while the model takes a paste: the widget takes what went in afterwards, itself.
    bool pasting_ = false;
};

} // namespace velmora::qtview
