/*
 * Exercises a date-picker dialog whose choices are limited to a date range. Every test goes
 * through RunPicker, which sets the range and a preset date, runs the dialog modally, and lets a
 * callback drive it with clicks or keys while it is open. The result is read with SelectedDate
 * once exec() returns. The tests check that a click picks a day at midnight, that the dialog opens
 * at the owner's origin, and that Escape keeps the preset with its time. They also check that
 * arrow keys plus Space, Return or keypad Enter accept the moved selection, and that days outside
 * the range can be neither picked nor shown as enabled.
 */
#include <QCalendarWidget>
#include <QTest>
#include <QTextCharFormat>

#include "CalendarClicks.h"
#include "ModalDriver.h"
#include "gui/adeditor/CCalendar.h"

using kgl::CCalendar;
using kgl::test::ClickDay;
using kgl::test::ModalDriver;

namespace {

// Same day as the range start but later than its 12:00, so the preset lies inside the range; the
// odd time lets a test see that an unchanged result keeps its time.
const QDateTime kPreset(QDate(2026, 12, 16), QTime(12, 34, 56));

// Runs the picker on `preset` within 2026-12-16 .. 2028-12-17 and lets `act` close it.
QDateTime RunPicker(QWidget& owner, const QDateTime& preset,
                    const std::function<void(CCalendar&)>& act, QPoint* shownAt = nullptr) {
    CCalendar picker(&owner);
    picker.SetRange(QDateTime(QDate(2026, 12, 16), QTime(12, 0)),
                    QDateTime(QDate(2028, 12, 17), QTime(12, 0)));
    // The preset is set after the range, so a test can pass a preset that lies outside it and
    // check that it survives.
    picker.SetSelectedDate(preset);
    ModalDriver driver([&](QWidget* modal) {
        if (shownAt != nullptr)
            *shownAt = modal->pos();
        // The callback is what ends exec(): act may close the picker itself, and otherwise the
        // reject below closes it so exec() returns instead of waiting.
        act(picker);
        if (picker.isVisible())
            picker.reject();
    });
    picker.exec();
    return picker.SelectedDate();
}

}  // namespace

class CCalendarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The owner is shown at a known place so that the dialog's position can be compared with the
    // owner's global origin.
    void pickReturnsTheDayAtMidnight() {
        QWidget owner;
        owner.setGeometry(200, 150, 400, 400);
        owner.show();
        QPoint shownAt;
        const QDateTime picked = RunPicker(
            owner, kPreset,
            [](CCalendar& picker) { ClickDay(*picker.Calendar(), QDate(2027, 1, 20)); }, &shownAt);
        // 2027-01-20 lies inside the range; the picked day comes back with its time set to
        // 00:00:00, not the preset's 12:34:56.
        QCOMPARE(picked, QDateTime(QDate(2027, 1, 20), QTime(0, 0, 0)));
        QCOMPARE(shownAt, owner.mapToGlobal(QPoint(0, 0)));
    }

    // Escape rejects the dialog, so the result stays the preset, time included, whatever the
    // arrows selected before it.
    void escapeKeepsThePresetWithItsTime() {
        QWidget owner;
        const QDateTime picked = RunPicker(owner, kPreset, [](CCalendar& picker) {
            // Moving with the arrows changes the calendar's selection, not the result.
            QWidget* focus = picker.focusWidget() ? picker.focusWidget() : &picker;
            QTest::keyClick(focus, Qt::Key_Right);
            QTest::keyClick(focus, Qt::Key_Escape);
        });
        QCOMPARE(picked, kPreset);
    }

    void arrowsMoveTheSelectionAndSpaceOrEnterPicksIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // A real keypad Enter arrives with KeypadModifier, so this row sends it with that
        // modifier.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void arrowsMoveTheSelectionAndSpaceOrEnterPicksIt() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget owner;
        bool closed = false;
        const QDateTime picked = RunPicker(owner, kPreset, [&](CCalendar& picker) {
            QWidget* focus = picker.focusWidget() ? picker.focusWidget() : &picker;
            // Starting from 2026-12-16, Right, Right gives 12-18 and Down moves one week on to
            // 12-25, the date checked below.
            for (Qt::Key arrow : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
                QTest::keyClick(focus, arrow);
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Both conditions are needed: the key must close the dialog and close it as Accepted,
            // not rejected.
            closed = !picker.isVisible() && picker.result() == QDialog::Accepted;
        });
        QVERIFY(closed);
        QCOMPARE(picked, QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)));
    }

    // The preset 2025-03-10 lies before the range; 2026-12-15 is the day before the range's first
    // day.
    void daysOutsideTheRangeCannotBePickedAndAnOutsidePresetStays() {
        QWidget owner;
        const QDateTime old(QDate(2025, 3, 10), QTime(8, 0, 0));
        // Starts true, so the test also fails if the callback never runs.
        bool closedByClick = true;
        const QDateTime picked = RunPicker(owner, old, [&](CCalendar& picker) {
            ClickDay(*picker.Calendar(), QDate(2026, 12, 15));
            closedByClick = !picker.isVisible();
        });
        QVERIFY(!closedByClick);
        QCOMPARE(picked, old);
    }

    // Colours are read while the dialog is open: one day well before the range, both boundary
    // days, and the day after the end.
    void daysOutsideTheRangeLookDisabled() {
        QWidget owner;
        QColor disabled, before, first, last, after;
        RunPicker(owner, kPreset, [&](CCalendar& picker) {
            const QCalendarWidget& calendar = *picker.Calendar();
            disabled = calendar.palette().color(QPalette::Disabled, QPalette::Text);
            const auto colour = [&](QDate day) {
                return calendar.dateTextFormat(day).foreground().color();
            };
            before = colour(QDate(2026, 12, 1));
            first = colour(QDate(2026, 12, 16));
            last = colour(QDate(2028, 12, 17));
            after = colour(QDate(2028, 12, 18));
        });
        QCOMPARE(before, disabled);
        QCOMPARE(after, disabled);
        // The boundary days count as inside the range by whole day, even though the range limits
        // carry a 12:00 time.
        QVERIFY(first != disabled);
        QVERIFY(last != disabled);
    }
};

QTEST_MAIN(CCalendarTest)
#include "CCalendarTest.moc"
