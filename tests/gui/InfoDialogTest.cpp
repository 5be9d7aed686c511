/*
 * Tests the pop-up notice of new messages and ads, which always starts hidden. ShowNotice writes
 * the first count (messages) into label1029 and the second (ads) into label1030, makes the notice
 * visible and places its frame flush with the bottom-right corner of the given work area. The
 * notice is a focus-less, always-on-top tool window. A hide timer, 15 s unless the constructor's
 * second argument sets another interval, starts again on every showing and hides the notice when
 * it fires. A click on the notice, its labels included, hides it at once and stops the timer.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "gui/mainwnd/CInfoDialog.h"

using kgl::CInfoDialog;

class InfoDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsCountsFlushInTheWorkAreaCorner() {
        CInfoDialog notice;
        const QRect workArea(100, 50, 1000, 700);
        notice.ShowNotice(2, 7, workArea);
        QVERIFY(notice.isVisible());
        QCOMPARE(notice.findChild<QLabel*>("label1029")->text(), QStringLiteral("2"));
        QCOMPARE(notice.findChild<QLabel*>("label1030")->text(), QStringLiteral("7"));
        // QRect's right() is left + width - 1, so the frame must end at x = 100 + 1000 - 1 = 1099,
        // and by the same rule at y = 50 + 700 - 1 = 749.
        QCOMPARE(notice.frameGeometry().right(), workArea.right());
        QCOMPARE(notice.frameGeometry().bottom(), workArea.bottom());
    }

    void neverTakesFocusAndHasNoTaskbarButton() {
        CInfoDialog notice;
        QVERIFY(notice.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(notice.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(notice.windowType(), Qt::Tool);
        QCOMPARE(notice.hideTimer().interval(), 15000);
    }

    void hidesAfterTheIntervalCountedFromTheLatestShowing() {
        // A 2000 ms interval keeps the wait for the hide short.
        CInfoDialog notice(nullptr, 2000);
        const QRect workArea(0, 0, 800, 600);
        notice.ShowNotice(1, 0, workArea);
        QTest::qWait(300);
        const int remainingBefore = notice.hideTimer().remainingTime();
        notice.ShowNotice(3, 4, workArea);
        // After 300 ms about 1700 ms remained; the second showing starts the timer again from the
        // full 2000 ms, so more time remains, and its counts replace the first ones.
        QVERIFY(notice.hideTimer().remainingTime() > remainingBefore);
        QCOMPARE(notice.newMessages(), 3);
        QCOMPARE(notice.newAds(), 4);
        // The 5000 ms limit is well past the 2000 ms interval.
        QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 5000);
        QVERIFY(!notice.hideTimer().isActive());
    }

    void aClickOnALabelHidesAtOnce() {
        CInfoDialog notice;
        notice.ShowNotice(1, 1, QRect(0, 0, 800, 600));
        auto* number = notice.findChild<QLabel*>("label1030");
        // Labels let the click through to the notice.
        QVERIFY(number->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The point is the label's centre; since the label ignores the mouse, the click is
        // delivered to the notice underneath.
        QTest::mouseClick(&notice, Qt::LeftButton, {}, number->geometry().center());
        QVERIFY(!notice.isVisible());
        QVERIFY(!notice.hideTimer().isActive());
    }
};

QTEST_MAIN(InfoDialogTest)
#include "InfoDialogTest.moc"
