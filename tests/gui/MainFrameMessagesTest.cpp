/*
 * Tests the message and profile commands of a real main window. Fixture gives the window a login,
 * a service base address and one stored message, with a fake transport that answers only the
 * downloads queued on it. The inbox command shows the stored message, the new-message command
 * opens its dialog in the New form, and the company profile command downloads the profile for the
 * login and shows it, or, when the download fails, only prompts the failure. The tray's Messages
 * command first brings the hidden window back and then opens the inbox.
 */
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <memory>

#include "Fakes.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "core/company/CompanyService.h"
#include "gui/company/CCompanyDlg.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/CSystemTray.h"
#include "gui/messages/CInboxDialog.h"
#include "gui/messages/CNewMessageDialog.h"

using namespace kgl;

// The message and profile commands of the main menu and the tray, on a real main window.
class MainFrameMessagesTest : public QObject {
    Q_OBJECT

    struct Fixture {
        test::TempDir dir;
        AppData data;
        // The company profile address is built from this base.
        test::FakePlatform fakes{"http://service.test/kargolek/"};
        Services services = fakes.services();
        test::FakeAccount account;
        std::unique_ptr<CMainFrame> frame;

        Fixture() {
            data.data_dir = dir.path();
            data.login = "jan";
            KGL_MSG msg{};
            std::strcpy(msg.title, "Oferta");
            std::strcpy(msg.from, "kowal");
            // The single message the inbox must list.
            data.msgs.Append(msg);
            frame = std::make_unique<CMainFrame>(data, services, account);
        }
    };

private Q_SLOTS:
    void menuCommandsOpenTheirDialogs() {
        Fixture f;
        int rows = -1;
        test::ModalDriver inbox([&](QWidget* modal) {
            if (qobject_cast<CInboxDialog*>(modal) != nullptr)
                rows = modal->findChild<QTableWidget*>("listMessages")->rowCount();
            // Any modal window is rejected, so the command returns whatever it opened.
            test::RejectModal(modal);
        });
        f.frame->RunCommand(CMainFrame::kInbox);
        QVERIFY(inbox.Done());
        QCOMPARE(rows, 1);

        MessageForm form = MessageForm::View;
        test::ModalDriver message([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<CNewMessageDialog*>(modal))
                form = dialog->Form();
            test::RejectModal(modal);
        });
        f.frame->RunCommand(CMainFrame::kNewMessage);
        QVERIFY(message.Done());
        QCOMPARE(form, MessageForm::New);

        // The queued answer the profile request downloads; its fullname field fills the dialog.
        f.fakes.transport.downloads.push_back("fullname=Firma\n");
        QString fullname;
        test::ModalDriver company([&](QWidget* modal) {
            if (qobject_cast<CCompanyDlg*>(modal) != nullptr)
                fullname = modal->findChild<QLineEdit*>("editFullname")->text();
            test::RejectModal(modal);
        });
        f.frame->RunCommand(CMainFrame::kCompanyProfile);
        QVERIFY(company.Done());
        QCOMPARE(fullname, QStringLiteral("Firma"));
        // Base address plus company.php and the login "jan".
        QCOMPARE(f.fakes.transport.downloadUrls,
                 std::vector<std::string>{"http://service.test/kargolek/company.php?login=jan"});
    }

    void profileWithoutDownloadTellsAndOpensNothing() {
        Fixture f;
        // The 400 ms wait outlasts the driver's 300, so a dialog opened late would still have been
        // seen.
        test::ModalDriver never([](QWidget* modal) { test::RejectModal(modal); }, 300);
        f.frame->RunCommand(CMainFrame::kCompanyProfile);
        QTest::qWait(400);
        QVERIFY(!never.Done());
        // Nothing was queued, so the download fails with kUnreachable and exactly one message is
        // prompted in place of the dialog.
        QCOMPARE(f.fakes.prompter.shown.size(), size_t(1));
        QCOMPARE(f.fakes.prompter.shown[0].text,
                 CompanyDownloadFailedText(test::FakeTransport::kUnreachable));
    }

    void trayMessagesBringsTheWindowBackThenOpensTheInbox() {
        Fixture f;
        // Hidden first, so the check can see that the window came back before the inbox opened.
        f.frame->HideWindowToTray();
        bool shownFirst = false;
        test::ModalDriver inbox([&](QWidget* modal) {
            // Taken inside the inbox's own modal run, when the window must already be visible.
            shownFirst = f.frame->isVisible() && qobject_cast<CInboxDialog*>(modal) != nullptr;
            test::RejectModal(modal);
        });
        f.frame->RunCommand(CSystemTray::kCommandMessages);
        QVERIFY(inbox.Done());
        QVERIFY(shownFirst);
    }
};

QTEST_MAIN(MainFrameMessagesTest)
#include "MainFrameMessagesTest.moc"
