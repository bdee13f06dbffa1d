#pragma once

#include "forms/control.h"
#include "qtview/translation.h"

#include <QObject>
#include <QPalette>
#include <QWidget>

class QKeyEvent;

class QMenu;

namespace velmora::qtview {

// Keeps one widget in step with one control of the model, and sends what the person does to
// the widget into the model's user path. One subclass per kind of control.
class ControlAdapter : public QObject, public forms::ControlObserver
{
public:
    ControlAdapter(forms::Control& control, QWidget* widget);
    ~ControlAdapter() override;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    void propertyChanged(forms::Property property) override;
    // Brings every property of the widget in line with the control.
    void applyAll();
    // The words of the window this control is in (the program's own Russian until told).
    void setWords(const WindowWords& words) { words_ = &words; }

protected:
    // The kind's own properties.
    virtual void apply(forms::Property property) { (void)property; }
    // The palette role that carries the control's background colour.
    virtual QPalette::ColorRole backgroundRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole textRole() const { return QPalette::WindowText; }
    // The widgets that receive this control's keys and mouse (a drop-down's inner edit too).
    void watch(QWidget* widget);
    // Whether the user may type one more character (the typing limit binds only the user).
    virtual bool hasRoom() const { return true; }
    // Puts a character the key-press handler replaced into the widget.
    virtual void insertCharacter(char character) { (void)character; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The widget's own entries that the control's context menu goes below (a text field's copy
    // and paste); an empty menu when it has none.
    virtual QMenu* standardContextMenu(QObject* watched);

    // The caption or text as the user reads it: the program's words in the user's language, the
    // user's data as it is.
    QString shownText() const;
    QString shownHint() const;

    forms::Control& control_;
    QWidget* widget_;
    const WindowWords* words_;
    // Set while the adapter itself changes the widget, so the widget's signals are not taken
    // for the user's doing.
    bool applying_ = false;

private:
    bool keyPressed(QKeyEvent* event);
    // The control's context menu at the mouse, below a text field's own entries.
    void showContextMenu(QObject* watched, const QPoint& where);
    void applyGeometry();
    void applyColors();
    void applyHint();
};

// The program's virtual key code of a Qt key (arrow down = 40), 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);

} // namespace velmora::qtview
