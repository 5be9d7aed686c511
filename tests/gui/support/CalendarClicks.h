#pragma once

#include <QDate>

class QCalendarWidget;

namespace kgl::test {

// Clicks the cell of `day` in the month the calendar shows (it turns to that month first), as a
// user's mouse would.
void ClickDay(QCalendarWidget& calendar, QDate day);

}  // namespace kgl::test
