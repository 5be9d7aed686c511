#include "gui/adeditor/CCalendar.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "gui/platform/FontUnits.h"

namespace kgl {

CCalendar::CCalendar(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), calendar_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("calendarDialog"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    calendar_->setObjectName(QStringLiteral("calendar1042"));
    // The picker has no caption of its own; it picks the ad's validity date.
    calendar_->setAccessibleName(QStringLiteral("Data ważności"));
    calendar_->setLocale(QLocale(QLocale::Polish));
    calendar_->setDateEditEnabled(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    frameLayout->addWidget(calendar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    resize(FontUnits(*this).Pixels(260, 190));

    connect(calendar_, &QCalendarWidget::clicked, this, &CCalendar::OnDayPicked);
    // The keyboard's pick: Space or Enter on the day the arrow keys moved to.
    calendar_->focusProxy()->installEventFilter(this);
}

void CCalendar::SetRange(const QDateTime& minimum, const QDateTime& maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    hasRange_ = true;
}

void CCalendar::showEvent(QShowEvent* event) {
    if (hasRange_) {
        calendar_->setDateRange(minimum_.date(), maximum_.date());
        GreyDaysOutsideRange();
    }
    // A preset outside the range cannot be shown selected; the calendar keeps its nearest day.
    if (selected_.isValid())
        calendar_->setSelectedDate(selected_.date());
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(QPoint(0, 0)));
    calendar_->setFocus();
    QDialog::showEvent(event);
}

void CCalendar::GreyDaysOutsideRange() {
    // The calendar cannot turn to a month outside the range, so at most the six weeks it shows
    // around each bound hold days that cannot be picked.
    constexpr int kShownDays = 6 * 7;
    QTextCharFormat grey;
    grey.setForeground(calendar_->palette().brush(QPalette::Disabled, QPalette::Text));
    const QDate first = minimum_.date();
    const QDate last = maximum_.date();
    for (QDate day = first.addDays(-kShownDays); day < first; day = day.addDays(1))
        calendar_->setDateTextFormat(day, grey);
    for (QDate day = last.addDays(1); day <= last.addDays(kShownDays); day = day.addDays(1))
        calendar_->setDateTextFormat(day, grey);
}

bool CCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendar_->focusProxy() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool picks = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (picks && modifiers == Qt::NoModifier) {
            OnDayPicked(calendar_->selectedDate());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CCalendar::OnDayPicked(QDate day) {
    selected_ = QDateTime(day, QTime(0, 0, 0));
    accept();
}

}  // namespace kgl
