#pragma once

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;

namespace kgl {

// The date picker: a borderless month calendar over the top-left corner of its owner. A click on
// a day, or Space or Enter on the day the arrow keys moved to, picks that day at 00:00:00 and
// closes; Escape closes and keeps the preset as it was, time of day included.
//
//   CCalendar picker(this);
//   picker.SetRange(earliest, latest);  // optional, both days included
//   picker.SetSelectedDate(preset);
//   picker.exec();
//   QDateTime chosen = picker.SelectedDate();
class CCalendar : public QDialog {
    Q_OBJECT
public:
    explicit CCalendar(QWidget* owner);

    void SetRange(const QDateTime& minimum, const QDateTime& maximum);
    void SetSelectedDate(const QDateTime& date) { selected_ = date; }
    QDateTime SelectedDate() const { return selected_; }

    QCalendarWidget* Calendar() const { return calendar_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDayPicked(QDate day);
    // Days the range shuts out look disabled; clicks on them already do nothing.
    void GreyDaysOutsideRange();

    QCalendarWidget* calendar_;
    QDateTime selected_;
    QDateTime minimum_;
    QDateTime maximum_;
    bool hasRange_ = false;
};

}  // namespace kgl
