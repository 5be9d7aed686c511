#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/app/CIntroDlg.h"

using kgl::CIntroDlg;

class IntroDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
                intro.findChild<QPushButton*>(action)->click();
            }
        });
        QTimer::singleShot(5000, &intro, &QDialog::reject);
        QCOMPARE(intro.exec(), result);
        QCOMPARE(intro.connect(), connect);
    }

    void showsThePictureOverTheWholeWidthAndPolaczIsDefault() {
        CIntroDlg intro;
        intro.show();
        auto* picture = intro.findChild<QLabel*>("picture1050");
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
};

QTEST_MAIN(IntroDlgTest)
#include "IntroDlgTest.moc"
