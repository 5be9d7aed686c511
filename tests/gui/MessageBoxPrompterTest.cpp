/*
 * Drives MessageBoxPrompter through real QMessageBox windows. Each test first builds a ModalDriver
 * whose callback is handed the modal widget once it opens; the callback records what the box shows
 * and then closes it. Only after that does the test call the prompter, and it checks the recorded
 * values once driver.Done() holds. The prompter calls return only after the box has closed, so the
 * driver has to exist before the call. initTestCase runs first and sets the application name and
 * the Polish translations, which the caption and button checks depend on.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "ModalDriver.h"
#include "gui/platform/MessageBoxPrompter.h"
#include "gui/platform/PolishTranslations.h"

using kgl::MessageBoxPrompter;
using kgl::MessageIcon;
using kgl::test::ButtonText;
using kgl::test::ModalDriver;

class MessageBoxPrompterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test. The caption test expects the application name set here, and the
    // question test expects the translated button texts installed here.
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Kargolek"));
        kgl::InstallPolishTranslations(*QApplication::instance());
    }

    // An empty caption makes the box use the application name as its title. The box's parent is
    // the widget that was handed to the prompter's constructor.
    void messageWithoutCaptionCarriesTheApplicationName() {
        QWidget owner;
        MessageBoxPrompter prompter(&owner);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        // The callback copies the values out while the box is still open. accept() then ends the
        // box, which lets ShowMessage return.
        ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // QVERIFY here returns from the lambda only, so the test itself fails later at
            // driver.Done() or at the comparisons.
            QVERIFY(box != nullptr);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            parent = box->parentWidget();
            box->accept();
        });
        prompter.ShowMessage("Proszę wprowadzić hasło.", "", MessageIcon::Information);
        QVERIFY(driver.Done());
        QCOMPARE(caption, QStringLiteral("Kargolek"));
        QCOMPARE(text, QStringLiteral("Proszę wprowadzić hasło."));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(parent, &owner);
    }

    // A box opened while a dialog runs belongs to that dialog, so it opens over it.
    // A box that is no longer true closes itself, as if the user had pressed OK.
    void aStaleBoxClosesItself() {
        // No owner is given, so the box has no fixed parent.
        kgl::MessageBoxPrompter prompter;
        prompter.CloseStaleMessage();  // none open: nothing happens
        QString shown;
        kgl::test::ModalDriver driver([&](QWidget* modal) {
            shown = qobject_cast<QMessageBox*>(modal)->text();
            // CloseStaleMessage, called while the box is up, closes it without any button being
            // pressed.
            prompter.CloseStaleMessage();
        });
        prompter.ShowStaleableMessage("Brak połączenia", "", kgl::MessageIcon::Error);
        QVERIFY(driver.Done());
        QCOMPARE(shown, QStringLiteral("Brak połączenia"));
        // No modal widget remains, so the stale box really closed rather than being left open.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void theActiveModalDialogOwnsTheBoxElseTheMainWindow() {
        QWidget mainWindow;
        MessageBoxPrompter prompter(&mainWindow);
        QDialog dialog(&mainWindow);
        QWidget* parentInDialog = nullptr;
        QWidget* parentAfter = nullptr;
        // The outer driver fires when dialog.exec() opens the dialog. The nested driver then
        // catches the box opened while that dialog is the active modal.
        ModalDriver driver([&](QWidget* modal) {
            QVERIFY(modal == &dialog);
            ModalDriver inner([&](QWidget* box) {
                parentInDialog = box->parentWidget();
                qobject_cast<QMessageBox*>(box)->accept();
            });
            prompter.ShowMessage("W oknie", "", MessageIcon::Information);
            QVERIFY(inner.Done());
            dialog.accept();
        });
        // exec() blocks until the outer callback accepts the dialog.
        dialog.exec();
        QVERIFY(driver.Done());
        QCOMPARE(parentInDialog, &dialog);

        // Once the dialog has closed, a new box falls back to the prompter's owner window.
        ModalDriver after([&](QWidget* box) {
            parentAfter = box->parentWidget();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        prompter.ShowMessage("Po oknie", "", MessageIcon::Information);
        QVERIFY(after.Done());
        QCOMPARE(parentAfter, &mainWindow);
    }

    // The button is stored as an int and cast back to StandardButton at the click.
    void questionHasPolishButtonsAndAnswersYesOnlyForYes_data() {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Tak") << int(QMessageBox::Yes) << true;
        QTest::newRow("Nie") << int(QMessageBox::No) << false;
    }
    void questionHasPolishButtonsAndAnswersYesOnlyForYes() {
        QFETCH(int, pressed);
        QFETCH(bool, answer);
        MessageBoxPrompter prompter;
        QString yes, no, caption;
        ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            yes = ButtonText(box, QMessageBox::Yes);
            no = ButtonText(box, QMessageBox::No);
            caption = box->windowTitle();
            // Clicking the chosen button is what ends the box; AskYesNo returns true only for Yes.
            box->button(QMessageBox::StandardButton(pressed))->click();
        });
        QCOMPARE(prompter.AskYesNo("Usunąć?", "Pytanie", MessageIcon::Question), answer);
        QVERIFY(driver.Done());
        QCOMPARE(caption, QStringLiteral("Pytanie"));
        // Removing '&' lets the check pass whether or not the translation carries a mnemonic
        // marker.
        QCOMPARE(yes.remove(QLatin1Char('&')), QStringLiteral("Tak"));
        QCOMPARE(no.remove(QLatin1Char('&')), QStringLiteral("Nie"));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(MessageBoxPrompterTest)
#include "MessageBoxPrompterTest.moc"
