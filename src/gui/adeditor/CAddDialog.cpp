#include "gui/adeditor/CAddDialog.h"

#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <span>
#include <string_view>
#include <utility>

#include "core/adeditor/AdDates.h"
#include "core/adeditor/AdPages.h"
#include "core/adeditor/AdSubmit.h"
#include "core/messages/InboxTexts.h"
#include "core/store/AdFields.h"
#include "core/store/KeyValue.h"
#include "core/store/LineBreaks.h"
#include "desktop/TextCodec.h"
#include "gui/adeditor/CCalendar.h"
#include "gui/adeditor/CMyComboBox.h"
#include "gui/messages/CNewMessageDialog.h"
#include "gui/platform/DiscardChanges.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/UrlOpener.h"

namespace kgl {

namespace {

QString Shown(std::string_view bytes) {
    return FromCp1250(bytes);
}

std::string Typed(const QLineEdit& edit) {
    return ToCp1250(edit.text());
}

// A measure goes out without the blanks around it, as the check reads it.
std::string TypedMeasure(const QLineEdit& edit) {
    return ToCp1250(edit.text().trimmed());
}

QDateTime ToDateTime(std::time_t moment) {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(moment));
}

// The record keeps a measure left empty as 0, so a 0 is shown as the empty field it was.
QString ShownValue(const ADV& ad, const RecordField& field) {
    if (field.kind != FieldKind::Number)
        return Shown(TextOf(ad, field));
    const int32_t number = NumberOf(ad, field);
    return number == 0 ? QString() : QString::number(number);
}

// A field the form sends: the stored ad's field and the form's text of the same key.
struct FormField {
    const RecordField* stored;
    std::string AdForm::*sent;
};

consteval FormField FormFieldNamed(std::string_view key) {
    return {&FieldNamed(kAdFields, key), AdFormTextNamed(key)};
}

// The fields typed into an edit.
struct EditField {
    FormField field;
    QLineEdit* AdDialogControls::*edit;
    bool measure;
};
constexpr EditField kEdits[] = {
    {FormFieldNamed("city_from"), &AdDialogControls::cityFrom, false},
    {FormFieldNamed("city_to"), &AdDialogControls::cityTo, false},
    {FormFieldNamed("prize"), &AdDialogControls::prize, false},
    {FormFieldNamed("length"), &AdDialogControls::length, true},
    {FormFieldNamed("capacity"), &AdDialogControls::capacity, true},
    {FormFieldNamed("tons"), &AdDialogControls::tons, true},
};

// The fields chosen from a list.
constexpr std::pair<FormField, AdList> kLists[] = {
    {FormFieldNamed("country_from"), AdList::CountryFrom},
    {FormFieldNamed("country_to"), AdList::CountryTo},
    {FormFieldNamed("state_from"), AdList::StateFrom},
    {FormFieldNamed("state_to"), AdList::StateTo},
    {FormFieldNamed("type"), AdList::Type},
    {FormFieldNamed("body"), AdList::Body},
    {FormFieldNamed("adr"), AdList::Adr},
};

// The binding of a list among the dialog's.
template <class Binding, std::size_t N>
Binding& BindingOf(Binding (&lists)[N], AdList list) {
    for (Binding& binding : lists) {
        if (binding.list == list)
            return binding;
    }
    return lists[0];
}

// The advertiser's contact, shown only.
constexpr std::pair<const RecordField*, QLabel * AdDialogControls::*> kContact[] = {
    {&FieldNamed(kAdFields, "author_name"), &AdDialogControls::authorName},
    {&FieldNamed(kAdFields, "author_street"), &AdDialogControls::authorStreet},
    {&FieldNamed(kAdFields, "author_mobile"), &AdDialogControls::authorMobile},
    {&FieldNamed(kAdFields, "author_fax"), &AdDialogControls::authorFax},
};

}  // namespace

CAddDialog::CAddDialog(const Dictionaries& dictionaries, const Services& services, QWidget* parent)
    : QDialog(parent),
      dictionaries_(dictionaries),
      services_(services),
      desktopOpener_(std::make_unique<DesktopUrlOpener>()),
      opener_(desktopOpener_.get()),
      c_(BuildAdDialogControls(*this)),
      lists_{{AdList::CountryFrom, c_.countryFrom, {}},
             {AdList::CountryTo, c_.countryTo, {}},
             {AdList::StateFrom, c_.stateFrom, {}},
             {AdList::StateTo, c_.stateTo, {}},
             {AdList::Type, c_.type, {}},
             {AdList::Body, c_.body, {}},
             {AdList::Adr, c_.adr, {}}} {
    setObjectName(QStringLiteral("CAddDialog"));
    setWindowTitle(QStringLiteral("Dodaj ładunek"));
    // A new ad runs from now to the end of today; the picker offers today and 732 more days.
    start_ = NowOf(services_.clock);
    end_ = EndOfDay(start_);
    const SelectableDates range = SelectableDatesFrom(start_);
    earliest_ = range.earliest;
    latest_ = range.latest;
    c_.dateFrom->setText(Shown(DayText(start_)));
    c_.dateTo->setText(Shown(DayText(end_)));

    connect(c_.send, &QPushButton::clicked, this, &CAddDialog::OnSend);
    connect(c_.close, &QPushButton::clicked, this, &QDialog::reject);
    connect(c_.pickDateFrom, &QPushButton::clicked, this, [this] { OnPickDate(true); });
    connect(c_.pickDateTo, &QPushButton::clicked, this, [this] { OnPickDate(false); });
    connect(c_.showWeb, &QPushButton::clicked, this, &CAddDialog::OnShowWeb);
    connect(c_.showCard, &QPushButton::clicked, this, &CAddDialog::OnShowCard);
    connect(c_.writeMessage, &QPushButton::clicked, this, &CAddDialog::OnWriteMessage);
}

CAddDialog::~CAddDialog() = default;

void CAddDialog::LoadAd(const ADV& ad) {
    pl_ = ad.pl;
    id_ = ad.id;
    cardId_ = ad.card_id;
    storedFrom_ = std::string(FieldText(ad.date_from));
    storedTo_ = std::string(FieldText(ad.date_to));
    for (const auto& [field, list] : kLists)
        BindingOf(lists_, list).stored = std::string(TextOf(ad, *field.stored));
    for (const auto& [field, edit, measure] : kEdits)
        (c_.*edit)->setText(ShownValue(ad, *field.stored));
    c_.comment->setPlainText(Shown(CrLfToLineFeeds(ServiceBreaksToCrLf(FieldText(ad.comment)))));

    login_ = std::string(FieldText(ad.login));
    c_.addedBy->setText(Shown(login_));
    for (const auto& [field, label] : kContact)
        (c_.*label)->setText(ShownValue(ad, *field));
}

void CAddDialog::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        Open();
    }
    QDialog::showEvent(event);
}

void CAddDialog::Open() {
    FillLists();
    if (mode_ != AdDialogMode::Add)
        ShowStoredDates();
    ApplyMode();
    opening_ = ReadForm();
}

void CAddDialog::reject() {
    if (opened_ && mode_ != AdDialogMode::View && ReadForm() != opening_ &&
        !ConfirmDiscardChanges(services_.prompter))
        return;
    QDialog::reject();
}

void CAddDialog::FillLists() {
    for (ListBinding& binding : lists_) {
        binding.combo->SetEntries(AdListEntries(binding.list, dictionaries_));
        const std::span<const std::string> shown = binding.combo->Entries();
        binding.combo->setCurrentIndex(mode_ == AdDialogMode::Add
                                           ? NewAdListSelection(shown, AdListDefault(binding.list))
                                           : StoredAdListSelection(shown, binding.stored));
    }
}

void CAddDialog::ShowStoredDates() {
    // A stored date that cannot be read keeps the moment of opening.
    if (const auto from = ParseWireStamp(storedFrom_))
        start_ = *from;
    if (const auto to = ParseWireStamp(storedTo_))
        end_ = *to;
    c_.dateFrom->setText(Shown(ShownValidityDate(start_)));
    c_.dateTo->setText(Shown(ShownValidityDate(end_)));
}

void CAddDialog::ApplyMode() {
    const bool cargo = pl_ == 'L';
    const bool view = mode_ == AdDialogMode::View;
    switch (mode_) {
        case AdDialogMode::Add:
            setWindowTitle(cargo ? QStringLiteral("Dodaj ładunek")
                                 : QStringLiteral("Dodaj pojazd"));
            break;
        case AdDialogMode::Edit:
            setWindowTitle(cargo ? QStringLiteral("Zmień ładunek")
                                 : QStringLiteral("Zmień pojazd"));
            c_.send->setText(QStringLiteral("Zmień"));
            break;
        case AdDialogMode::View:
            setWindowTitle(cargo ? QStringLiteral("Ładunek") : QStringLiteral("Pojazd"));
            break;
    }
    c_.addedByLabel->hide();
    c_.addedBy->hide();

    for (ListBinding& binding : lists_)
        binding.combo->SetLocked(view);
    c_.pickDateFrom->setEnabled(!view);
    c_.pickDateTo->setEnabled(!view);
    for (QLineEdit* edit : {c_.prize, c_.cityFrom, c_.cityTo, c_.tons, c_.length, c_.capacity})
        edit->setReadOnly(view);
    c_.comment->setReadOnly(view);
    c_.send->setVisible(!view);

    // Publishing and changing show only the ad's fields with the two buttons under "Uwagi".
    c_.contactPart->setVisible(view);
    c_.showWeb->setVisible(view);
    c_.showCard->setVisible(cardId_ != 0);

    // A vehicle has no proposed payment; a stored one is still sent back unchanged.
    c_.prizeLabel->setVisible(cargo);
    c_.prize->setVisible(cargo);

    // About the size of the original; never below what the fonts of this desktop need.
    layout()->invalidate();
    layout()->activate();
    const FontUnits units(*this);
    resize((view ? units.Pixels(417, 613) : units.Pixels(425, 520)).expandedTo(minimumSizeHint()));
}

void CAddDialog::OnSend() {
    // Enter reaches here in view mode too; there is nothing to send.
    if (mode_ == AdDialogMode::View)
        return;
    // Only an ad the service took closes the dialog; otherwise it stays as typed for another try.
    const AdForm form = ReadForm();
    const std::time_t now = NowOf(services_.clock);
    switch (SubmitAd(form, now, services_.session)) {
        case SendResult::Sent:
            accept();
            break;
        case SendResult::Refused:
            FocusFirstProblem(CheckAdForm(form, now));
            break;
        case SendResult::Unreachable:
        case SendResult::Rejected:
            break;
    }
}

void CAddDialog::FocusFirstProblem(const std::vector<AdProblem>& problems) {
    if (problems.empty())
        return;
    QWidget* field = nullptr;
    switch (problems.front().field) {
        case AdField::DateFrom:
            field = c_.pickDateFrom;
            break;
        case AdField::DateTo:
            field = c_.pickDateTo;
            break;
        case AdField::CountryFrom:
            field = c_.countryFrom;
            break;
        case AdField::CountryTo:
            field = c_.countryTo;
            break;
        case AdField::CityFrom:
            field = c_.cityFrom;
            break;
        case AdField::CityTo:
            field = c_.cityTo;
            break;
        case AdField::Tons:
            field = c_.tons;
            break;
        case AdField::Length:
            field = c_.length;
            break;
        case AdField::Capacity:
            field = c_.capacity;
            break;
    }
    field->setFocus(Qt::OtherFocusReason);
}

void CAddDialog::OnPickDate(bool start) {
    std::time_t& moment = start ? start_ : end_;
    CCalendar picker(this);
    picker.SetRange(ToDateTime(earliest_), ToDateTime(latest_));
    picker.SetSelectedDate(ToDateTime(moment));
    // A picked day stands for its first second (today: now) as the start, its last as the end;
    // a picker closed without a pick keeps the moment.
    if (picker.exec() == QDialog::Accepted) {
        const auto day = static_cast<std::time_t>(picker.SelectedDate().toSecsSinceEpoch());
        moment = start ? ChosenStart(day, NowOf(services_.clock)) : ChosenEnd(day);
    }
    // Even a picker closed without a pick shows its date, a "Stale" included.
    (start ? c_.dateFrom : c_.dateTo)->setText(Shown(DayText(moment)));
}

void CAddDialog::OnShowWeb() {
    OpenOrTell(*opener_, services_.prompter, AdPageAddress(services_.session.hostUrl(), pl_, id_));
}

void CAddDialog::OnShowCard() {
    OpenOrTell(*opener_, services_.prompter,
               BusinessCardAddress(services_.session.hostUrl(), cardId_));
}

void CAddDialog::OnWriteMessage() {
    MessageFields fields;
    fields.recipient = login_;
    fields.topic = AdMessageTopic(pl_, Typed(*c_.cityFrom), Typed(*c_.cityTo), id_);
    CNewMessageDialog message(services_, fields, this);
    message.exec();
}

AdForm CAddDialog::ReadForm() const {
    AdForm form;
    form.pl = pl_;
    form.id = mode_ == AdDialogMode::Edit ? id_ : 0;
    form.date_from = start_;
    form.date_to = end_;
    for (const auto& [field, list] : kLists)
        form.*field.sent = ListText(BindingOf(lists_, list));
    for (const auto& [field, edit, measure] : kEdits)
        form.*field.sent = measure ? TypedMeasure(*(c_.*edit)) : Typed(*(c_.*edit));
    form.comment = LineFeedsToCrLf(ToCp1250(c_.comment->toPlainText()));
    return form;
}

std::string CAddDialog::ListText(const ListBinding& binding) const {
    // What the list shows is what goes out: the empty entry sends an empty text.
    const std::string* selected = binding.combo->SelectedEntry();
    return selected != nullptr ? *selected : std::string();
}

}  // namespace kgl
