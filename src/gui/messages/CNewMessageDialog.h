#pragma once

#include <QDialog>
#include <string_view>

#include "core/app/Services.h"
#include "core/messages/MessageForm.h"
#include "core/messages/MessageSend.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kgl {

// "Napisz wiadomość": writes a new message, writes to a fixed recipient (a reply, or to the
// author of an ad), or shows a received message read-only. The form follows from the texts the
// caller hands in:
//   CNewMessageDialog(app, services, {})                           new message
//   CNewMessageDialog(app, services, {.recipient = login})          addressed
//   CNewMessageDialog(app, services, {title, body, sender})         a received message
// "Wyślij" checks that there is a recipient and a body, sends one "msg.php" request and closes
// once the service took the message. A received message shows its date (`ShowWriteDate`) and
// "Odpisz", which opens the reply with the message quoted.
class CNewMessageDialog : public QDialog {
    Q_OBJECT
public:
    CNewMessageDialog(const Services& services, const MessageFields& fields,
                      QWidget* parent = nullptr);
    // In the form given, whatever the texts: a reply is addressed, its topic and its quoted body
    // filled in and editable (`ReplyFields`).
    CNewMessageDialog(const Services& services, const MessageFields& fields, MessageForm form,
                      QWidget* parent = nullptr);

    MessageForm Form() const { return form_; }
    // The stored writing date of a received message, shown under its topic.
    void ShowWriteDate(std::string_view stamp);
    // The texts as the fields hold them now, Windows-1250, the body's line breaks as CR LF.
    MessageFields Fields() const;

public Q_SLOTS:
    void accept() override;
    // "Anuluj", Escape and the close box: a changed message closes only once the user lets it go.
    void reject() override;

private:
    void FocusFirstProblem(const MessageFields& fields);
    void OnReply();

    Services services_;
    MessageForm form_;
    QLabel* labelParty_;
    QLineEdit* editRecipient_;
    QLineEdit* editTopic_;
    QLabel* labelDate_;
    QLabel* editDate_;
    QPlainTextEdit* editText_;
    QPushButton* buttonSend_;
    QPushButton* buttonReply_;
    QPushButton* buttonCancel_;
    // The texts as the dialog opened with them.
    MessageFields opening_;
};

}  // namespace kgl
