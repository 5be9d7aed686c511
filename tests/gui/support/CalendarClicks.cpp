#include "CalendarClicks.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

namespace kgl::test {

void ClickDay(QCalendarWidget& calendar, QDate day) {
    calendar.setCurrentPage(day.year(), day.month());
    auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (view == nullptr)
        return;
    QAbstractItemModel* model = view->model();
    // A small day number shows once more in the next month's rows at the end, a large one in the
    // previous month's row at the start: take the first or the last cell accordingly.
    QModelIndex cell;
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() != QString::number(day.day()))
                continue;
            if (!cell.isValid() || day.day() >= 15)
                cell = index;
        }
    }
    if (!cell.isValid())
        return;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

}  // namespace kgl::test
