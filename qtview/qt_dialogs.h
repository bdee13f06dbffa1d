#pragma once

#include "platform/dialogs.h"
#include "qtview/translation.h"

#include <QString>

class QWidget;

namespace velmora::qtview {

// Message boxes, the open-file dialog and modal windows, each run with exec(): a nested event
// loop in which the model's timers keep firing.
class QtDialogs : public Dialogs
{
public:
    // Messages and modal windows speak as the translation says.
    explicit QtDialogs(const Translation& translation = Translation::untranslated())
        : translation_(translation)
    {
    }

    // Dialogs are centred over this window once it exists.
    void setOwner(QWidget* owner) { owner_ = owner; }

    void message(const std::string& text) override;
    Answer askYesNoCancel(const std::string& text) override;
    std::optional<std::string> openFile() override;
    std::optional<std::string> saveFile(const std::string& suggestedName) override;
    void showModal(forms::Form& form) override;
    void report(const std::string& text) override;

private:
    const Translation& translation_;
    QWidget* owner_ = nullptr;
    QString lastFolder_;
};

} // namespace velmora::qtview
