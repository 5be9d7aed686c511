/*
 * Tests the start-up intro dialog. Only "Połącz" accepts it, by a click or by Enter going to the
 * default button; it then reports connect() as true, while "Zamknij", Escape or Enter on a focused
 * "Zamknij" reject it. A layout test checks the picture spans the width, "Połącz" is the default
 * and stands left of "Zamknij", and the window has no maximise button. The last test listens as a
 * single instance under a name built from the process id, starts two more copies of the program
 * while the intro runs modally and minimised, and expects both to reach the listener, bring the
 * intro forward and exit with code 0.
 */
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ModalDriver.h"
#include "SecondStart.h"
#include "gui/app/CIntroDlg.h"
#include "gui/platform/BringForward.h"
#include "gui/platform/SingleInstance.h"

using namespace kgl;

class IntroDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names an action, whether connect() must end true, and the result exec must return.
    void connectOnlyThroughPolacz_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<int>("result");
        QTest::newRow("Połącz") << "buttonConnect" << true << int(QDialog::Accepted);
        QTest::newRow("Enter") << "enter" << true << int(QDialog::Accepted);
        QTest::newRow("Zamknij") << "buttonClose" << false << int(QDialog::Rejected);
        // Enter presses the focused button, not the default one.
        QTest::newRow("Enter on Zamknij") << "enterOnClose" << false << int(QDialog::Rejected);
        QTest::newRow("Escape") << "escape" << false << int(QDialog::Rejected);
    }
    void connectOnlyThroughPolacz() {
        QFETCH(QString, action);
        QFETCH(bool, connect);
        QFETCH(int, result);
        CIntroDlg intro;
        // A zero-delay timer fires only once exec's event loop runs, so the action reaches the
        // dialog while it is shown modally.
        QTimer::singleShot(0, &intro, [&] {
            if (action == "enter") {
                QTest::keyClick(&intro, Qt::Key_Return);
            } else if (action == "enterOnClose") {
                auto* close = intro.findChild<QPushButton*>("buttonClose");
                close->setFocus();
                QTest::keyClick(close, Qt::Key_Return);
            } else if (action == "escape") {
                QTest::keyClick(&intro, Qt::Key_Escape);
            } else {
                // Any other action is the object name of the button to click.
                intro.findChild<QPushButton*>(action)->click();
            }
        });
        // Ends exec after 5 s if the action did nothing, so a row expecting Accepted then fails
        // instead of hanging.
        QTimer::singleShot(5000, &intro, &QDialog::reject);
        QCOMPARE(intro.exec(), result);
        QCOMPARE(intro.connect(), connect);
    }

    void showsThePictureOverTheWholeWidthAndPolaczIsDefault() {
        CIntroDlg intro;
        intro.show();
        auto* picture = intro.findChild<QLabel*>("picture1050");
        // The picture must have been loaded, not merely laid out.
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(picture->width(), intro.width());
        auto* polacz = intro.findChild<QPushButton*>("buttonConnect");
        auto* zamknij = intro.findChild<QPushButton*>("buttonClose");
        QVERIFY(polacz->isDefault());
        QVERIFY(polacz->x() < zamknij->x());
        QCOMPARE(polacz->text(), QStringLiteral("Połącz"));
        QCOMPARE(zamknij->text(), QStringLiteral("Zamknij"));
        QVERIFY(!(intro.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(intro.windowFlags() &
                Qt::CustomizeWindowHint);  // else X11 window managers add all buttons
        QVERIFY(intro.windowFlags() & Qt::WindowCloseButtonHint);
    }

    // The running program answers second starts before its main window exists, as the
    // application does: two starts during the intro each find it and end, and bring it forward.
    void secondStartsDuringTheIntroBringItForward() {
        // The process id keeps the listening name apart from other runs.
        const QString name =
            QStringLiteral("kargolek-intro-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        QVERIFY(first.Listen());
        QSignalSpy requests(&first, &SingleInstance::showRequested);
        // The same reaction to a second start as the application's: bring forward the window in
        // front.
        QObject::connect(&first, &SingleInstance::showRequested,
                         [] { BringForward(WindowInFront(nullptr)); });
        CIntroDlg intro;
        QProcess second, third;
        bool broughtForward = false;
        // The action runs on the modal window once intro.exec shows it.
        test::ModalDriver driver(
            [&](QWidget* modal) {
                // Minimising first gives the bring-forward something to undo.
                modal->showMinimized();
                test::StartSecondStart(second, name);
                test::StartSecondStart(third, name);
                // Both starts must have reached the listener before the intro is judged.
                QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 2, 20000);
                // Forward means the modal window is the intro, no longer minimised and still
                // shown.
                broughtForward = modal == &intro && !intro.isMinimized() && intro.isVisible();
                test::RejectModal(modal);
            },
            30000);
        intro.exec();
        QVERIFY(driver.Done());
        QVERIFY(broughtForward);
        // A start either has already ended or must end within 20 s, and in both cases with exit
        // code 0.
        for (QProcess* start : {&second, &third}) {
            QVERIFY(start->state() == QProcess::NotRunning || start->waitForFinished(20000));
            QCOMPARE(start->exitCode(), 0);
        }
    }
};

QTEST_MAIN(IntroDlgTest)
#include "IntroDlgTest.moc"
