/*
 * Implements the program's dialogs with Qt widgets, each one a local object run with exec(). Texts
 * pass through the translation in the messages context before they are shown. Both file pickers
 * share the folder last chosen. report writes to standard error instead of showing a box.
 * showModal wraps a form in a FormView inside a QDialog and keeps the form visible only while that
 * dialog runs.
 */
#include "qtview/qt_dialogs.h"

#include "forms/form.h"
#include "qtview/form_view.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

namespace velmora::qtview {

void QtDialogs::message(const std::string& text)
{
    // owner_ stays null until setOwner is called, and the box then has no parent window.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    translation_.text(contexts::kMessages, text), QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText); // a message may quote a file or port name the user gave
    box.exec();
}

Dialogs::Answer QtDialogs::askYesNoCancel(const std::string& text)
{
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                    translation_.text(contexts::kMessages, text), QMessageBox::NoButton, owner_);
    box.setTextFormat(Qt::PlainText);
    const auto word = [this](const QString& source) {
        return translation_.text(contexts::kMessages, source);
    };
    // The button words are Russian sources translated like any message, so without a catalogue
    // entry they are shown as written.
    QPushButton* yes = box.addButton(word(QStringLiteral("Да")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(word(QStringLiteral("Нет")), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(word(QStringLiteral("Отмена")), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape presses Cancel, and any outcome other than Yes or No is answered as Cancel below.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

std::optional<std::string> QtDialogs::openFile()
{
    QFileDialog dialog(owner_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The folder of the last file picked in this run, at first the program's own folder.
    if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
    // Cancelling or an empty selection gives no file, and lastFolder_ then keeps its old value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    // The path goes back in the local 8-bit file-name encoding, the same encoding saveFile reads
    // its suggested name from.
    return std::string(QFile::encodeName(chosen).toStdString());
}

std::optional<std::string> QtDialogs::saveFile(const std::string& suggestedName)
{
    QFileDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
    dialog.selectFile(QString::fromLocal8Bit(suggestedName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return std::string(QFile::encodeName(chosen).toStdString());
}

void QtDialogs::report(const std::string& text)
{
    // One line a message, each under the program's name, as command-line tools write them.
    const QStringList lines =
        translation_.text(contexts::kMessages, text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        std::fprintf(stderr, "velmora: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void QtDialogs::showModal(forms::Form& form)
{
    QDialog dialog(owner_);
    auto* layout = new QVBoxLayout(&dialog);
    // With no margins the dialog is exactly the view's size, and that size is also fixed when the
    // form is not resizable.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new FormView(form, translation_, &dialog);
    layout->addWidget(view);
    dialog.setWindowTitle(view->windowTitle());
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.resize(view->size());
    if (!form.resizable()) dialog.setFixedSize(view->size());
    // The dialog is centred on the owner's screen, or on the primary screen when there is no owner
    // yet. When neither exists it stays where Qt places it.
    if (const QScreen* screen =
            owner_ != nullptr ? owner_->screen() : QGuiApplication::primaryScreen()) {
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    }
    // The program closes a modal window by hiding it (Enter in a dialog's last box, say).
    view->onHidden = [&dialog] { dialog.done(QDialog::Accepted); };
    form.setVisible(true);
    // The activation handler runs before the dialog opens and may already hide the form; exec() is
    // then skipped and the dialog never appears.
    if (form.onActivate) form.boundary().run(form.onActivate);
    if (form.visible()) dialog.exec();
    // Cleared before the form is hidden on the next line, so that hiding no longer calls done() on
    // this dialog.
    view->onHidden = nullptr;
    form.setVisible(false);
}

} // namespace velmora::qtview
