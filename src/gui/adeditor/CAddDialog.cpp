#include "adeditor/CAddDialog.h"

#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "adeditor/AdDates.h"
#include "adeditor/AdPages.h"
#include "adeditor/AdSubmit.h"
#include "adeditor/CCalendar.h"
#include "adeditor/CMyComboBox.h"
#include "messages/CNewMessageDialog.h"
#include "platform/TextCodec.h"
#include "platform/UrlOpener.h"
#include "store/KeyValue.h"
#include "store/LineBreaks.h"

namespace kgl {

namespace {

QString Shown(std::string_view bytes) {
    return FromCp1250(bytes);
}

std::string Typed(const QLineEdit& edit) {
    return ToCp1250(edit.text());
}

QDateTime ToDateTime(std::time_t moment) {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(moment));
}

}  // namespace

CAddDialog::CAddDialog(AppData& app, const Services& services, QWidget* parent)
    : QDialog(parent),
      app_(app),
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
    // Both dates start at the moment of construction; the picker offers that day and 732 more.
    start_ = end_ = NowOf(services_.clock);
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
    Binding(AdList::CountryFrom).stored = std::string(FieldText(ad.country_from));
    Binding(AdList::CountryTo).stored = std::string(FieldText(ad.country_to));
    Binding(AdList::StateFrom).stored = std::string(FieldText(ad.state_from));
    Binding(AdList::StateTo).stored = std::string(FieldText(ad.state_to));
    Binding(AdList::Type).stored = std::string(FieldText(ad.type));
    Binding(AdList::Body).stored = std::string(FieldText(ad.body));
    Binding(AdList::Adr).stored = std::string(FieldText(ad.adr));

    c_.cityFrom->setText(Shown(FieldText(ad.city_from)));
    c_.cityTo->setText(Shown(FieldText(ad.city_to)));
    c_.prize->setText(Shown(FieldText(ad.prize)));
    c_.comment->setPlainText(Shown(CrLfToLineFeeds(ServiceBreaksToCrLf(FieldText(ad.comment)))));
    c_.length->setText(QString::number(ad.length));
    c_.capacity->setText(QString::number(ad.capacity));
    c_.tons->setText(QString::number(ad.tons));

    login_ = std::string(FieldText(ad.login));
    c_.addedBy->setText(Shown(login_));
    c_.authorName->setText(Shown(FieldText(ad.author_name)));
    c_.authorStreet->setText(Shown(FieldText(ad.author_street)));
    c_.authorMobile->setText(Shown(FieldText(ad.author_mobile)));
    c_.authorFax->setText(Shown(FieldText(ad.author_fax)));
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
}

void CAddDialog::FillLists() {
    for (ListBinding& binding : lists_) {
        binding.combo->SetEntries(AdListEntries(binding.list, app_.dictionaries));
        binding.combo->setCurrentIndex(
            AdListSelection(binding.combo->Entries(), binding.stored,
                            AdListDefault(binding.list, app_.dictionaries)));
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
    resize((view ? QSize(417, 613) : QSize(425, 520)).expandedTo(minimumSizeHint()));
}

void CAddDialog::OnSend() {
    // Enter reaches here in view mode too; there is nothing to send.
    if (mode_ == AdDialogMode::View)
        return;
    // Only an ad the service took closes the dialog; otherwise it stays as typed for another try.
    if (SubmitAd(ReadForm(), services_.session) == SendResult::Sent)
        accept();
}

void CAddDialog::OnPickDate(bool start) {
    std::time_t& moment = start ? start_ : end_;
    CCalendar picker(this);
    picker.SetRange(ToDateTime(earliest_), ToDateTime(latest_));
    picker.SetSelectedDate(ToDateTime(moment));
    picker.exec();
    moment = static_cast<std::time_t>(picker.SelectedDate().toSecsSinceEpoch());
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
    CNewMessageDialog message(app_, services_, fields, this);
    message.exec();
}

AdForm CAddDialog::ReadForm() const {
    AdForm form;
    form.pl = pl_;
    form.id = mode_ == AdDialogMode::Edit ? id_ : 0;
    form.date_from = start_;
    form.date_to = end_;
    form.country_from = ListText(lists_[0]);
    form.country_to = ListText(lists_[1]);
    form.state_from = ListText(lists_[2]);
    form.state_to = ListText(lists_[3]);
    form.type = ListText(lists_[4]);
    form.body = ListText(lists_[5]);
    form.adr = ListText(lists_[6]);
    form.city_from = Typed(*c_.cityFrom);
    form.city_to = Typed(*c_.cityTo);
    form.length = Typed(*c_.length);
    form.capacity = Typed(*c_.capacity);
    form.tons = Typed(*c_.tons);
    form.prize = Typed(*c_.prize);
    form.comment = LineFeedsToCrLf(ToCp1250(c_.comment->toPlainText()));
    return form;
}

std::string CAddDialog::ListText(const ListBinding& binding) const {
    // A stored text missing from the dictionary selects nothing; it goes back as it was stored.
    const std::string* selected = binding.combo->SelectedEntry();
    return selected != nullptr ? *selected : binding.stored;
}

CAddDialog::ListBinding& CAddDialog::Binding(AdList list) {
    for (ListBinding& binding : lists_) {
        if (binding.list == list)
            return binding;
    }
    return lists_[0];
}

}  // namespace kgl
