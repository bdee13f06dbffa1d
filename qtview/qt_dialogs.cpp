#include "qtview/qt_dialogs.h"

#include "forms/form.h"
#include "qtview/convert.h"
#include "qtview/form_view.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::qtview {

void QtDialogs::message(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), toQt(text),
                    QMessageBox::Ok, owner_);
    box.exec();
}

std::optional<std::string> QtDialogs::openFile()
{
    QFileDialog dialog(owner_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The folder of the last file picked in this run, at first the program's own folder.
    if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return std::string(QFile::encodeName(chosen).toStdString());
}

void QtDialogs::showModal(forms::Form& form)
{
    QDialog dialog(owner_);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new FormView(form, &dialog);
    layout->addWidget(view);
    dialog.setWindowTitle(view->windowTitle());
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.resize(view->size());
    if (!form.resizable()) dialog.setFixedSize(view->size());
    if (const QScreen* screen =
            owner_ != nullptr ? owner_->screen() : QGuiApplication::primaryScreen()) {
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    }
    form.setVisible(true);
    if (form.onActivate) form.boundary().run(form.onActivate);
    dialog.exec();
    form.setVisible(false);
}

} // namespace velmora::qtview
