/*
 * One dialog writes a new message, writes to a fixed recipient, or shows a received message
 * read-only, depending on its form; the shorter constructor derives that form from the texts with
 * ChooseMessageForm. The constructor lays out the fields, sets the buttons and read-only flags for
 * the form, fills the fields from Windows-1250 texts, and then records Fields() as opening_.
 * reject compares the fields with opening_ to decide whether to ask before discarding. accept
 * sends through SubmitMessage and stays open on failure, focusing the first problem CheckMessage
 * reports. OnReply opens a nested Addressed dialog from the current texts.
 */
#include "gui/messages/CNewMessageDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/messages/InboxTexts.h"
#include "core/store/LineBreaks.h"
#include "desktop/TextCodec.h"
#include "gui/platform/BlackOnWhite.h"
#include "gui/platform/DiscardChanges.h"
#include "gui/platform/FontUnits.h"

namespace kgl {

namespace {

// Sets the object name and returns the same pointer, still typed, so creating and naming a widget
// fit in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

CNewMessageDialog::CNewMessageDialog(const Services& services, const MessageFields& fields,
                                     QWidget* parent)
    : CNewMessageDialog(services, fields,
                        ChooseMessageForm(fields.recipient, fields.topic, fields.text), parent) {}

CNewMessageDialog::CNewMessageDialog(const Services& services, const MessageFields& fields,
                                     MessageForm form, QWidget* parent)
    : QDialog(parent), services_(services), form_(form) {
    setObjectName(QStringLiteral("newMessageDialog"));
    setWindowTitle(QStringLiteral("Napisz wiadomość"));

    labelParty_ = Named(new QLabel(QStringLiteral("Adresat")), "labelParty");
    editRecipient_ = Named(new QLineEdit, "editRecipient");
    labelParty_->setBuddy(editRecipient_);
    editTopic_ = Named(new QLineEdit, "editTopic");
    editText_ = Named(new QPlainTextEdit, "editText");
    // Tab moves the focus instead of inserting a tab character.
    editText_->setTabChangesFocus(true);
    editText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The casts give the braced list a single element type, QWidget*.
    for (QWidget* field : {static_cast<QWidget*>(editRecipient_), static_cast<QWidget*>(editTopic_),
                           static_cast<QWidget*>(editText_)})
        SetBlackOnWhite(*field);

    labelDate_ = new QLabel(QStringLiteral("Data"));
    editDate_ = Named(new QLabel, "labelWriteDate");
    editDate_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The date row stays hidden until ShowWriteDate fills it.
    labelDate_->hide();
    editDate_->hide();

    buttonSend_ = Named(new QPushButton(QStringLiteral("Wyślij")), "buttonSend");
    buttonReply_ = Named(new QPushButton(QStringLiteral("Odpisz")), "buttonReply");
    // Odpisz is shown only in View form.
    buttonReply_->hide();
    connect(buttonReply_, &QPushButton::clicked, this, &CNewMessageDialog::OnReply);
    buttonCancel_ = Named(new QPushButton(QStringLiteral("Anuluj")), "buttonCancel");
    // Wyślij is the default button, so Enter in a single-line field sends the message.
    buttonSend_->setDefault(true);
    connect(buttonSend_, &QPushButton::clicked, this, &CNewMessageDialog::accept);
    connect(buttonCancel_, &QPushButton::clicked, this, &CNewMessageDialog::reject);

    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->setColumnMinimumWidth(0, 70);
    fieldsGrid->addWidget(labelParty_, 0, 0);
    fieldsGrid->addWidget(editRecipient_, 0, 1);
    auto* labelTopic = new QLabel(QStringLiteral("&Temat"));
    labelTopic->setBuddy(editTopic_);
    fieldsGrid->addWidget(labelTopic, 1, 0);
    fieldsGrid->addWidget(editTopic_, 1, 1);
    fieldsGrid->addWidget(labelDate_, 2, 0);
    fieldsGrid->addWidget(editDate_, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonSend_);
    buttons->addWidget(buttonReply_);
    buttons->addStretch(1);
    buttons->addWidget(buttonCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldsGrid);
    auto* labelText = new QLabel(QStringLiteral("T&reść"));
    labelText->setBuddy(editText_);
    layout->addWidget(labelText);
    layout->addWidget(editText_, 1);
    layout->addLayout(buttons);
    resize(FontUnits(*this).Pixels(338, 300));

    // In View form the topic and body are read-only, Odpisz replaces Wyślij as the default button,
    // the party label names the sender, and the window title becomes the topic.
    if (form_ == MessageForm::View) {
        editText_->setReadOnly(true);
        editTopic_->setReadOnly(true);
        buttonSend_->hide();
        buttonReply_->show();
        buttonReply_->setDefault(true);
        // Nothing to cancel when reading.
        buttonCancel_->setText(QStringLiteral("Zamknij"));
        labelParty_->setText(QStringLiteral("Nadawca"));
        setWindowTitle(FromCp1250(fields.topic));
    }
    // A recipient that is handed in stays fixed: {.recipient = login} gives a read-only recipient
    // field. An empty recipient stays editable, except in View form.
    editRecipient_->setReadOnly(!fields.recipient.empty() || form_ == MessageForm::View);

    editRecipient_->setText(FromCp1250(fields.recipient));
    editTopic_->setText(FromCp1250(fields.topic));
    // The stored body's CR LF breaks become line feeds for editing; Fields() turns them back into
    // CR LF.
    editText_->setPlainText(FromCp1250(CrLfToLineFeeds(fields.text)));

    // Typing starts where there is something to write.
    if (form_ == MessageForm::New)
        editRecipient_->setFocus();
    else if (form_ == MessageForm::Addressed && fields.topic.empty())
        editTopic_->setFocus();
    else if (form_ == MessageForm::Addressed)
        editText_->setFocus();
    else
        buttonReply_->setFocus();
    // A reply is typed above what it quotes.
    editText_->moveCursor(QTextCursor::Start);
    // Taken from Fields() after filling, not from fields, so any difference the conversions make
    // does not count as a change in reject.
    opening_ = Fields();
}

// View form closes without asking, and so does an unchanged message; a changed message closes only
// if ConfirmDiscardChanges agrees.
void CNewMessageDialog::reject() {
    if (form_ != MessageForm::View && Fields() != opening_ &&
        !ConfirmDiscardChanges(services_.prompter))
        return;
    QDialog::reject();
}

// Formats the stored stamp with ShownWriteDate and reveals the hidden date row.
void CNewMessageDialog::ShowWriteDate(std::string_view stamp) {
    editDate_->setText(FromCp1250(ShownWriteDate(stamp)));
    labelDate_->show();
    editDate_->show();
}

void CNewMessageDialog::OnReply() {
    // In View form the recipient field holds the sender, so the reply goes back to whoever wrote
    // the message. The dialog then closes through QDialog::accept, which bypasses this class's
    // accept.
    const MessageFields received = Fields();
    CNewMessageDialog reply(services_,
                            ReplyFields(received.topic, received.text, received.recipient),
                            MessageForm::Addressed, this);
    // The message is answered: there is nothing more to read in it.
    if (reply.exec() == QDialog::Accepted)
        QDialog::accept();
}

// Topic, body and recipient are encoded to Windows-1250, and the body's line feeds become CR LF.
MessageFields CNewMessageDialog::Fields() const {
    return MessageFields{ToCp1250(editTopic_->text()),
                         LineFeedsToCrLf(ToCp1250(editText_->toPlainText())),
                         ToCp1250(editRecipient_->text())};
}

void CNewMessageDialog::accept() {
    // A viewed message has nothing to send, so it just closes.
    if (form_ != MessageForm::View) {
        const MessageFields fields = Fields();
        // Any result other than Sent keeps the dialog open.
        if (SubmitMessage(fields, services_.session) != SendResult::Sent) {
            // Not sent: the text stays for the user to complete, shorten or send again.
            FocusFirstProblem(fields);
            return;
        }
    }
    QDialog::accept();
}

// Runs CheckMessage again on the texts that were sent; when it finds nothing, the focus stays
// where it is. A recipient problem focuses the recipient field, and a problem with any other field
// focuses the body.
void CNewMessageDialog::FocusFirstProblem(const MessageFields& fields) {
    const std::vector<MessageProblem> problems = CheckMessage(fields);
    if (problems.empty())
        return;
    QWidget* field = problems.front().field == MessageField::Recipient
                         ? static_cast<QWidget*>(editRecipient_)
                         : static_cast<QWidget*>(editText_);
    field->setFocus(Qt::OtherFocusReason);
}

}  // namespace kgl
