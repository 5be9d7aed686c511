/*
 * Exercises the message dialogs against fakes. Each test builds a Fixture whose FakePlatform
 * supplies the Services: a transport that records request URLs and replays queued replies, and a
 * prompter that records each shown box and returns queued answers. CNewMessageDialog tests read
 * the dialog's widgets by object name, through Seen, to check which form it picked from the fields
 * it was given and what it sends or refuses. CInboxDialog tests fill AppData::msgs with KGL_MSG
 * records and then drive the list by keys, mouse and OnOpen. Each dialog they open is caught by a
 * ModalDriver that records it and rejects it.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstring>

#include "Fakes.h"
#include "ModalDriver.h"
#include "core/app/AppData.h"
#include "core/service/RequestSize.h"
#include "gui/messages/CInboxDialog.h"
#include "gui/messages/CNewMessageDialog.h"

using namespace kgl;

// Registering MessageForm lets it serve as a QTest data column and be read back with QFETCH and
// QTEST.
Q_DECLARE_METATYPE(kgl::MessageForm)

namespace {

// Every expected request URL begins with this base.
const char* const kBase = "http://service.test/kargolek/";

// Value-initialising msg zeroes every field, so each copied string is terminated and the fields
// left unset stay empty.
KGL_MSG Msg(const char* title, const char* text, const char* from, const char* date) {
    KGL_MSG msg{};
    std::strcpy(msg.title, title);
    std::strcpy(msg.text, text);
    std::strcpy(msg.from, from);
    std::strcpy(msg.write_date, date);
    return msg;
}

struct Fixture {
    AppData data;
    test::FakePlatform fakes{kBase};
    // This initialiser relies on fakes being declared above services, because members are built in
    // declaration order.
    Services services = fakes.services();

    Fixture() {
        data.login = "jan";
        // The password contains a space, so the expected URL also shows how credentials are
        // escaped.
        data.password = "p w";
        // Hands the fakes the same login and password that AppData holds.
        fakes.SignedIn(data.login, data.password);
    }
};

// What a message dialog showed when it opened.
struct Seen {
    MessageForm form{};
    QString title, label, recipient, topic, text;
    bool recipientReadOnly = false, topicReadOnly = false, textReadOnly = false;
    bool sendVisible = false;
    QString cancelText;

    // When the modal is not a CNewMessageDialog, Of returns a default Seen, with a
    // value-initialised form and empty strings, instead of reading widgets.
    static Seen Of(QWidget* modal) {
        auto* dialog = qobject_cast<CNewMessageDialog*>(modal);
        Seen seen;
        if (dialog == nullptr)
            return seen;
        seen.form = dialog->Form();
        seen.title = dialog->windowTitle();
        seen.label = dialog->findChild<QLabel*>("labelParty")->text();
        auto* recipient = dialog->findChild<QLineEdit*>("editRecipient");
        auto* topic = dialog->findChild<QLineEdit*>("editTopic");
        auto* text = dialog->findChild<QPlainTextEdit*>("editText");
        seen.recipient = recipient->text();
        seen.topic = topic->text();
        seen.text = text->toPlainText();
        seen.recipientReadOnly = recipient->isReadOnly();
        seen.topicReadOnly = topic->isReadOnly();
        seen.textReadOnly = text->isReadOnly();
        // isVisible() is true only once the dialog itself is shown, so callers must call show()
        // before Of.
        seen.sendVisible = dialog->findChild<QPushButton*>("buttonSend")->isVisible();
        seen.cancelText = dialog->findChild<QPushButton*>("buttonCancel")->text();
        return seen;
    }
};

// Clears the selection first, then selects each listed row whole, in the given order. The inbox
// tests pass the same rows in different orders.
void SelectRows(QTableWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows)
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

class MessageDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row traces the form choice from the given fields. No fields gives New. A recipient,
    // with or without text, but no topic gives Addressed with the recipient locked. A topic plus
    // text gives View: the title is the topic, the label reads "Nadawca" and everything is
    // read-only, even when the recipient is empty.
    void messageFormsFollowWhatTheCallerFilledIn_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<MessageForm>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("recipientReadOnly");
        QTest::addColumn<bool>("bodyReadOnly");

        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << MessageForm::New << "Napisz wiadomość"
                                 << "Adresat" << false << false;
        QTest::newRow("recipient") << "ola"
                                   << ""
                                   << "" << MessageForm::Addressed << "Napisz wiadomość"
                                   << "Adresat" << true << false;
        // The CRLF in the text must appear in the editor as a single "\n" (see the text comparison
        // below).
        QTest::newRow("text, no topic") << "ola"
                                        << ""
                                        << "a\r\nb" << MessageForm::Addressed << "Napisz wiadomość"
                                        << "Adresat" << true << false;
        QTest::newRow("text and topic") << "ola"
                                        << "Oferta"
                                        << "a" << MessageForm::View << "Oferta"
                                        << "Nadawca" << true << true;
        QTest::newRow("no sender") << ""
                                   << "Oferta"
                                   << "a" << MessageForm::View << "Oferta"
                                   << "Nadawca" << true << true;
    }
    void messageFormsFollowWhatTheCallerFilledIn() {
        QFETCH(QString, recipient);
        QFETCH(QString, topic);
        QFETCH(QString, text);
        QFETCH(MessageForm, form);
        Fixture f;
        // The brace list is taken as topic, text, recipient, in that order.
        CNewMessageDialog dialog(
            f.services, {topic.toStdString(), text.toStdString(), recipient.toStdString()});
        dialog.show();
        const Seen seen = Seen::Of(&dialog);
        QCOMPARE(seen.form, form);
        QTEST(seen.title, "title");
        QTEST(seen.label, "label");
        QTEST(seen.recipientReadOnly, "recipientReadOnly");
        QTEST(seen.topicReadOnly, "bodyReadOnly");
        QTEST(seen.textReadOnly, "bodyReadOnly");
        // The send button is hidden only in View.
        QCOMPARE(seen.sendVisible, form != MessageForm::View);
        // Reading has nothing to cancel.
        QCOMPARE(seen.cancelText,
                 form == MessageForm::View ? QStringLiteral("Zamknij") : QStringLiteral("Anuluj"));
        QCOMPARE(seen.recipient, recipient);
        QCOMPARE(seen.topic, topic);
        QCOMPARE(seen.text, QString(text).replace("\r\n", "\n"));
        // Each edit field keeps white Base and black Text, including the read-only fields in View.
        for (const char* name : {"editRecipient", "editTopic", "editText"}) {
            const QPalette palette = dialog.findChild<QWidget*>(name)->palette();
            QCOMPARE(palette.color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(palette.color(QPalette::Text), QColor(Qt::black));
        }
    }

    // Return in the topic field sends the message. The expected URL fixes the parameter order
    // login, password, topic, text, reciver and the escaping of each value, and the body's single
    // newline goes out as %0d%0a.
    void sendingATwoLineBodyIsOneExactRequestThenTheDialogCloses() {
        Fixture f;
        // One OK reply is queued, for the one expected request.
        f.fakes.transport.replies.push_back("OK\n");
        CNewMessageDialog dialog(f.services, {});
        dialog.show();
        dialog.findChild<QLineEdit*>("editRecipient")->setText("firma łódź");
        dialog.findChild<QLineEdit*>("editTopic")->setText("Ładunek & cena");
        dialog.findChild<QPlainTextEdit*>("editText")->setPlainText("Dzień dobry,\nproszę");
        QTest::keyClick(dialog.findChild<QLineEdit*>("editTopic"), Qt::Key_Return);
        QCOMPARE(f.fakes.transport.requests,
                 std::vector<std::string>{
                     std::string(kBase) +
                     "msg.php?login=jan&password=p%20w&topic=%a3adunek%20%26%20cena"
                     "&text=Dzie%f1%20dobry%2c%0d%0aprosz%ea&reciver=firma%20%b3%f3d%9f"});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // A successful send shows no box.
        QVERIFY(f.fakes.prompter.shown.empty());
    }

    // The message stays as written until the service has taken it.
    void aFailedOrRejectedMessageStaysAsWritten() {
        // Without a queued reply the fake transport acts as unreachable and shows its own box.
        // With "ERROR" queued, the dialog shows the unknown-recipient text.
        for (bool reachable : {false, true}) {
            Fixture f;
            if (reachable)
                f.fakes.transport.replies.push_back("ERROR\n");
            CNewMessageDialog dialog(f.services, {"", "", "ola"});
            dialog.show();
            dialog.findChild<QLineEdit*>("editTopic")->setText("Oferta");
            dialog.findChild<QPlainTextEdit*>("editText")->setPlainText("Dzień dobry,\nproszę");
            dialog.findChild<QPushButton*>("buttonSend")->click();
            QCOMPARE(f.fakes.transport.requests.size(), size_t(1));
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.findChild<QLineEdit*>("editTopic")->text(), QStringLiteral("Oferta"));
            QCOMPARE(dialog.findChild<QPlainTextEdit*>("editText")->toPlainText(),
                     QStringLiteral("Dzień dobry,\nproszę"));
            // Unreachable: the connection box has said so already.
            QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
            // The script's ERROR means that no account has the recipient's login.
            QCOMPARE(f.fakes.prompter.shown[0].text,
                     std::string(reachable ? kUnknownRecipientText
                                           : test::FakeTransport::kUnreachableBox));

            // Retries with OK queued. The second request equals the first, which proves the fields
            // were kept exactly as written.
            f.fakes.transport.replies.push_back("OK\n");
            dialog.findChild<QPushButton*>("buttonSend")->click();
            QCOMPARE(f.fakes.transport.requests.size(), size_t(2));
            QCOMPARE(f.fakes.transport.requests[1], f.fakes.transport.requests[0]);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
        }
    }

    // Return with only a topic filled in reports both faults in one box, recipient first, joined
    // by CRLF. Focus moves to the recipient field. Once the recipient is filled, only the missing
    // body is reported and focus moves to the text.
    void aMessageWithoutRecipientOrBodyIsRefusedUnsentAndKept() {
        Fixture f;
        CNewMessageDialog dialog(f.services, {});
        dialog.show();
        // Waits until the dialog is the active window before keys are sent and focus is checked.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* topic = dialog.findChild<QLineEdit*>("editTopic");
        topic->setText("Oferta");
        QTest::keyClick(topic, Qt::Key_Return);
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text,
                 std::string(kNoRecipientText) + "\r\n" + kNoMessageText);
        QVERIFY(dialog.isVisible());
        QCOMPARE(topic->text(), QStringLiteral("Oferta"));
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QLineEdit*>("editRecipient"));

        dialog.findChild<QLineEdit*>("editRecipient")->setText("ola");
        dialog.findChild<QPushButton*>("buttonSend")->click();
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.back().text, std::string(kNoMessageText));
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QPlainTextEdit*>("editText"));
    }

    // "Anuluj" and Escape send nothing; a message with something written asks first.
    void anulujSendsNothingAndAsksBeforeDroppingText() {
        Fixture f;
        CNewMessageDialog untouched(f.services, {"", "", "ola"});
        untouched.show();
        // Escape on a dialog where nothing was written closes it without asking.
        QTest::keyClick(&untouched, Qt::Key_Escape);
        QVERIFY(!untouched.isVisible());
        QVERIFY(f.fakes.prompter.shown.empty());

        CNewMessageDialog dialog(f.services, {"", "", "ola"});
        dialog.show();
        dialog.findChild<QPlainTextEdit*>("editText")->setPlainText("treść");
        // Text was written, so Anuluj asks first. No answer is queued, the drop is not confirmed,
        // and the dialog stays open.
        dialog.findChild<QPushButton*>("buttonCancel")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string("Porzucić wprowadzone zmiany?"));
        // Queues a yes, so the next question confirms and Escape rejects the dialog.
        f.fakes.prompter.answers = {true};
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(f.fakes.transport.requests.empty());
    }

    void aMessageTooLongForOneRequestIsRefusedAndKept() {
        Fixture f;
        CNewMessageDialog dialog(f.services, {"", "", "ola"});
        dialog.show();
        // The body alone is kMaxRequestUrl characters long, so together with the base and the
        // other parameters it cannot fit in one request. The dialog refuses it before sending
        // anything.
        const QString body(int(kMaxRequestUrl), QChar('x'));
        dialog.findChild<QPlainTextEdit*>("editText")->setPlainText(body);
        dialog.findChild<QPushButton*>("buttonSend")->click();
        QVERIFY(f.fakes.transport.requests.empty());
        QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text, std::string(kMessageTooLongText));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QPlainTextEdit*>("editText")->toPlainText(), body);
        QCOMPARE(dialog.findChild<QLineEdit*>("editRecipient")->text(), QStringLiteral("ola"));
    }

    void inboxListsTheStoreInOrderWithItsIndices() {
        Fixture f;
        // The literal is split so that the letters after the byte escape are not read as more hex
        // digits; "a" and "d" are hex digits.
        f.data.msgs.Append(
            Msg("Oferta \xb3"
                "adunku",
                "a", "kowal", "20261201100000"));
        f.data.msgs.Append(Msg("Pytanie", "b", "nowak", "20261202110537"));
        // The duplicate still gets its own row, so the list shows 3 rows and holds no
        // de-duplicated entries.
        f.data.msgs.Append(
            Msg("Oferta \xb3"
                "adunku",
                "a", "kowal", "20261201100000"));
        CInboxDialog inbox(f.data.msgs, f.services);
        QCOMPARE(inbox.windowTitle(), QStringLiteral("Wiadomości"));
        auto* list = inbox.findChild<QTableWidget*>("listMessages");
        QCOMPARE(list->rowCount(), 3);
        const int widths[] = {230, 110, 120};
        const char* headers[] = {"Tytuł", "Nadawca", "Data"};
        // The widths grow with the font, all by one factor (to the pixel), never shrink.
        const double scale = list->columnWidth(0) / 230.0;
        QVERIFY(scale >= 1.0);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(list->horizontalHeaderItem(c)->text(), QString::fromUtf8(headers[c]));
            QVERIFY(qAbs(list->columnWidth(c) - widths[c] * scale) <= 1.0);
        }
        // kIndexRole on each row's first cell holds the message's index in the store, which here
        // equals the row.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(list->item(row, 0)->data(CInboxDialog::kIndexRole).toInt(), row);
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Oferta ładunku"));
        QCOMPARE(list->item(1, 1)->text(), QStringLiteral("nowak"));
        // A 14-digit stamp is shown as year-month-day hour:minute, with the seconds dropped.
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("2026-12-02 11:05"));
        QVERIFY(list->horizontalHeader()->sectionsMovable());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);

        // Dragged headers still head their own field.
        list->horizontalHeader()->moveSection(1, 2);
        list->horizontalHeader()->moveSection(0, 1);
        for (int visual = 0; visual < 3; ++visual) {
            const int logical = list->horizontalHeader()->logicalIndex(visual);
            const QString header = list->horizontalHeaderItem(logical)->text();
            const QString cell = list->item(1, logical)->text();
            if (header == "Nadawca")
                QCOMPARE(cell, QStringLiteral("nowak"));
            else if (header == "Data")
                QCOMPARE(cell, QStringLiteral("2026-12-02 11:05"));
            else
                QCOMPARE(cell, QStringLiteral("Pytanie"));
        }
    }

    // Both cases pick the topmost selected row, row 1, whether it was selected second ({2, 1}) or
    // first ({1, 2}).
    void replyAndOpenActOnTheFirstSelectedRow() {
        Fixture f;
        f.data.msgs.Append(Msg("Pierwsza", "x", "kowal", "d1"));
        // Each "|BR|" becomes a newline, so "|BR||BR|" produces an empty line between b and c.
        f.data.msgs.Append(Msg("Druga", "a|BR|b|BR||BR|c", "nowak", "d2"));
        f.data.msgs.Append(Msg("Trzecia", "y", "lis", "d3"));
        CInboxDialog inbox(f.data.msgs, f.services);
        inbox.show();
        auto* list = inbox.findChild<QTableWidget*>("listMessages");

        SelectRows(list, {2, 1});
        Seen reply;
        test::ModalDriver replyDriver([&](QWidget* modal) {
            reply = Seen::Of(modal);
            // Rejecting the nested dialog lets the key click return.
            test::RejectModal(modal);
        });
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(replyDriver.Done());
        QCOMPARE(reply.form, MessageForm::Addressed);
        QCOMPARE(reply.recipient, QStringLiteral("nowak"));
        QVERIFY(reply.recipientReadOnly);
        QCOMPARE(reply.topic, QStringLiteral("Re: Druga"));
        QCOMPARE(reply.label, QStringLiteral("Adresat"));

        Seen opened;
        test::ModalDriver openDriver([&](QWidget* modal) {
            opened = Seen::Of(modal);
            test::RejectModal(modal);
        });
        // The pointer is on the third row; the selection (rows 1 and 2 remain) decides.
        SelectRows(list, {1, 2});
        inbox.OnOpen();
        QVERIFY(openDriver.Done());
        QCOMPARE(opened.form, MessageForm::View);
        QCOMPARE(opened.title, QStringLiteral("Druga"));
        QCOMPARE(opened.label, QStringLiteral("Nadawca"));
        QCOMPARE(opened.recipient, QStringLiteral("nowak"));
        QCOMPARE(opened.text, QStringLiteral("a\nb\n\nc"));
        QVERIFY(!opened.sendVisible);
        QVERIFY(f.fakes.transport.requests.empty());
    }

    // An opened message shows its date and answers with "Odpisz": the reply quotes it under the
    // line where the cursor stands, and once sent both windows close.
    void anOpenedMessageShowsItsDateAndIsAnsweredQuoted() {
        // Reply text is "\n\n> a\n> b" with the cursor at 0. The typed "Tak" therefore lands above
        // the quote, and the request carries Tak, two CRLFs, then each quoted line. Sending closes
        // the reply and then the view.
        Fixture f;
        f.fakes.transport.replies = {"OK\n"};
        f.data.msgs.Append(Msg("Oferta", "a|BR|b", "nowak", "20261217041537"));
        CInboxDialog inbox(f.data.msgs, f.services);
        inbox.show();
        // Selects the only row so that OnOpen has a message to open.
        SelectRows(inbox.findChild<QTableWidget*>("listMessages"), {0});
        QString date;
        Seen reply;
        int cursor = -1;
        bool viewClosed = false;
        test::ModalDriver openDriver([&](QWidget* view) {
            date = view->findChild<QLabel*>("labelWriteDate")->text();
            auto* answer = view->findChild<QPushButton*>("buttonReply");
            QVERIFY(answer->isVisible());
            test::ModalDriver replyDriver([&](QWidget* modal) {
                reply = Seen::Of(modal);
                auto* text = modal->findChild<QPlainTextEdit*>("editText");
                cursor = text->textCursor().position();
                QTest::keyClicks(text, QStringLiteral("Tak"));
                QTest::mouseClick(modal->findChild<QPushButton*>("buttonSend"), Qt::LeftButton);
            });
            QTest::mouseClick(answer, Qt::LeftButton);
            QVERIFY(replyDriver.Done());
            viewClosed = !view->isVisible();
        });
        inbox.OnOpen();
        QVERIFY(openDriver.Done());
        QCOMPARE(date, QStringLiteral("2026-12-17 04:15"));
        QCOMPARE(reply.form, MessageForm::Addressed);
        QCOMPARE(reply.topic, QStringLiteral("Re: Oferta"));
        QCOMPARE(reply.text, QStringLiteral("\n\n> a\n> b"));
        QCOMPARE(cursor, 0);
        QVERIFY(viewClosed);
        QCOMPARE(f.fakes.transport.requests.size(), std::size_t(1));
        QVERIFY(f.fakes.transport.requests[0].find("&text=Tak%0d%0a%0d%0a%3e%20a%0d%0a%3e%20b&") !=
                std::string::npos);
    }

    // A stored message opens in View only when it has both a title and text; otherwise it opens
    // Addressed. A lone "a|BR" with no closing bar is shown unchanged.
    void doubleClickOpensTheSelectionAndOnlyIt_data() {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<MessageForm>("form");
        QTest::addColumn<QString>("shown");
        QTest::newRow("open bar kept")
            << QByteArray("T") << QByteArray("a|BR") << MessageForm::View << "a|BR";
        QTest::newRow("no title") << QByteArray("") << QByteArray("a|BR|b")
                                  << MessageForm::Addressed << "a\nb";
        QTest::newRow("no text") << QByteArray("T") << QByteArray("") << MessageForm::Addressed
                                 << "";
    }
    void doubleClickOpensTheSelectionAndOnlyIt() {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, text);
        Fixture f;
        f.data.msgs.Append(Msg(title.constData(), text.constData(), "kowal", "d"));
        CInboxDialog inbox(f.data.msgs, f.services);
        inbox.show();
        auto* list = inbox.findChild<QTableWidget*>("listMessages");
        QVERIFY(QTest::qWaitForWindowExposed(&inbox));

        Seen opened;
        test::ModalDriver driver([&](QWidget* modal) {
            opened = Seen::Of(modal);
            test::RejectModal(modal);
        });
        // The single click selects the row and the double click on the same cell opens it.
        const QRect cell = list->visualItemRect(list->item(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(driver.Done());
        QTEST(opened.form, "form");
        QTEST(opened.text, "shown");
        QCOMPARE(opened.recipient, QStringLiteral("kowal"));
        QVERIFY(opened.recipientReadOnly);
        QCOMPARE(opened.textReadOnly, opened.form == MessageForm::View);

        // Below the rows: the click clears the selection and the double-click opens nothing.
        const QPoint below(cell.center().x(), list->viewport()->height() - 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        test::ModalDriver nothing([](QWidget* modal) { test::RejectModal(modal); }, 300);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
        // The wait is longer than the 300 given to the driver, so a dialog opened by the double
        // click would have been caught before Done() is checked.
        QTest::qWait(400);
        QVERIFY(!nothing.Done());
    }

    // Return, with focus on the close button, closes the inbox as rejected and opens no reply even
    // though a row is selected.
    void enterOnZamknijClosesTheInboxAndRepliesToNobody() {
        Fixture f;
        f.data.msgs.Append(Msg("Pierwsza", "x", "kowal", "d1"));
        CInboxDialog inbox(f.data.msgs, f.services);
        inbox.show();
        SelectRows(inbox.findChild<QTableWidget*>("listMessages"), {0});
        auto* zamknij = inbox.findChild<QPushButton*>("buttonClose");
        zamknij->setFocus();
        test::ModalDriver nothing([](QWidget* modal) { test::RejectModal(modal); }, 300);
        QTest::keyClick(zamknij, Qt::Key_Return);
        QTest::qWait(400);
        QVERIFY(!nothing.Done());
        QVERIFY(!inbox.isVisible());
        QCOMPARE(inbox.result(), int(QDialog::Rejected));
    }

    void spaceOpensTheSelectionAndTabLeavesTheList() {
        Fixture f;
        f.data.msgs.Append(Msg("Pierwsza", "x", "kowal", "d1"));
        f.data.msgs.Append(Msg("Druga", "y", "nowak", "d2"));
        CInboxDialog inbox(f.data.msgs, f.services);
        inbox.show();
        QVERIFY(QTest::qWaitForWindowActive(&inbox));
        auto* list = inbox.findChild<QTableWidget*>("listMessages");
        SelectRows(list, {1});
        Seen opened;
        test::ModalDriver driver([&](QWidget* modal) {
            opened = Seen::Of(modal);
            test::RejectModal(modal);
        });
        // Space on the list opens the selected row, just as a double click does.
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(driver.Done());
        QCOMPARE(opened.form, MessageForm::View);
        QCOMPARE(opened.title, QStringLiteral("Druga"));

        list->setFocus();
        // Tab moves focus out of the list to one of the dialog's buttons instead of staying inside
        // the list.
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(qobject_cast<QPushButton*>(inbox.focusWidget()) != nullptr);
    }

    // With no messages, the reply button, Return on the list and OnOpen all open nothing, and the
    // inbox stays open.
    void anEmptyInboxDoesNothing() {
        Fixture f;
        CInboxDialog inbox(f.data.msgs, f.services);
        inbox.show();
        test::ModalDriver nothing([](QWidget* modal) { test::RejectModal(modal); }, 300);
        inbox.findChild<QPushButton*>("buttonReply")->click();
        QTest::keyClick(inbox.findChild<QTableWidget*>("listMessages"), Qt::Key_Return);
        inbox.OnOpen();
        QTest::qWait(400);
        QVERIFY(!nothing.Done());
        QVERIFY(inbox.isVisible());
    }
};

QTEST_MAIN(MessageDialogsTest)
#include "MessageDialogsTest.moc"
