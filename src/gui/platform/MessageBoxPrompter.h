#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "core/platform/Prompter.h"

namespace kgl {

// Message boxes on QMessageBox, owned by the window the user works in: the active modal dialog,
// else the main window; before the main window exists, by none (application-modal).
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}

    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void ShowStaleableMessage(const std::string& text, const std::string& caption,
                              MessageIcon icon) override;
    void CloseStaleMessage() override;

private:
    QWidget* Owner() const;

    QPointer<QWidget> mainWindow_;
    QPointer<QMessageBox> staleable_;
};

}  // namespace kgl
