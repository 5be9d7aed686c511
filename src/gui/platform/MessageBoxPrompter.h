#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Prompter.h"

namespace kgl {

// Message boxes on QMessageBox, owned by a window (none: an application-modal box without owner).
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* owner = nullptr) : owner_(owner) {}

    void SetOwner(QWidget* owner) { owner_ = owner; }

    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace kgl
