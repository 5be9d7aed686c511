/*
 * Shows the Prompter's messages as modal QMessageBox dialogs. RunBox builds each box on the stack,
 * maps the icon, fills in a caption and blocks in exec() until the user answers. Owner() picks the
 * parent at each call. A staleable box is tracked through a guarded pointer, so CloseStaleMessage
 * can dismiss it while it is open.
 */
#include "gui/platform/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace kgl {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        // None, and any value not listed, gives a box without an icon.
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A box without a caption of its own carries the application's name.
QString CaptionOrAppName(const std::string& caption) {
    if (caption.empty())
        return QApplication::applicationName();
    return QString::fromStdString(caption);
}

// `open`, when given, points at the box while it is shown.
int RunBox(QWidget* owner, const std::string& text, const std::string& caption, MessageIcon icon,
           QMessageBox::StandardButtons buttons, QPointer<QMessageBox>* open = nullptr) {
    QMessageBox box(ToQtIcon(icon), CaptionOrAppName(caption), QString::fromStdString(text),
                    buttons, owner);
    if (open != nullptr)
        *open = &box;
    return box.exec();
}

}  // namespace

QWidget* MessageBoxPrompter::Owner() const {
    // A modal dialog that is open owns the box, so the box stacks above the window the user works
    // in.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return mainWindow_;
}

void MessageBoxPrompter::ShowMessage(const std::string& text, const std::string& caption,
                                     MessageIcon icon) {
    RunBox(Owner(), text, caption, icon, QMessageBox::Ok);
}

void MessageBoxPrompter::ShowStaleableMessage(const std::string& text, const std::string& caption,
                                              MessageIcon icon) {
    RunBox(Owner(), text, caption, icon, QMessageBox::Ok, &staleable_);
}

void MessageBoxPrompter::CloseStaleMessage() {
    // done() ends the box's exec(), so the waiting ShowStaleableMessage returns.
    if (staleable_)
        staleable_->done(QMessageBox::Ok);
}

bool MessageBoxPrompter::AskYesNo(const std::string& text, const std::string& caption,
                                  MessageIcon icon) {
    return RunBox(Owner(), text, caption, icon, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace kgl
