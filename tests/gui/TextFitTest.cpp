/*
 * Looks for text cut off by its control in the application's dialogs and ad list, at the default
 * font and at 150 %. CutTexts walks a shown window's visible combo boxes, labels and buttons and
 * compares the width each text needs with the width it got. It returns a description of each
 * misfit. aCutEntryOrCaptionIsFound proves this detector on a window built to fail. The other
 * tests open each dialog over freshly loaded dictionaries, or fill the ad list with dictionary
 * texts, and report all misfits in one message. init and cleanup give every test its own AppData
 * and restore the font.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <memory>

#include "Fakes.h"
#include "core/app/AppData.h"
#include "core/store/DictionaryFile.h"
#include "core/store/KeyValue.h"
#include "gui/adeditor/CAddDialog.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/app/CIntroDlg.h"
#include "gui/company/CCompanyDlg.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/filters/CFiltersManager.h"
#include "gui/messages/CInboxDialog.h"
#include "gui/messages/CNewMessageDialog.h"
#include "gui/settings/CSettingsDialog.h"

using namespace kgl;

namespace {

// Formats a misfit as the object name followed by the quoted text, e.g. combo
// "kujawsko-pomorskie".
QString Described(const QWidget& widget, const QString& text) {
    return QStringLiteral("%1 \"%2\"").arg(widget.objectName(), text);
}

// Entries of a list wider than the field that shows the chosen one.
QStringList CutEntries(const QComboBox& combo) {
    // Filled as the combo fills it for painting, so the style returns the same edit-field
    // rectangle the chosen entry is drawn in.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = combo.rect();
    option.frame = true;
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    QStringList cut;
    // Every entry is measured, not just the current one, since any of them can be chosen.
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.fontMetrics().horizontalAdvance(combo.itemText(i)) > field.width())
            cut.append(Described(combo, combo.itemText(i)));
    }
    return cut;
}

// Lists, captions and buttons of a window whose text does not fit the room they were given.
QStringList CutTexts(const QWidget& window) {
    QStringList cut;
    for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (combo->isVisible())
            cut += CutEntries(*combo);
    }
    // Word-wrapped labels are skipped because they break lines instead of cutting. For the others,
    // a width below minimumSizeHint means the single line does not fit.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->wordWrap() &&
            label->width() < label->minimumSizeHint().width())
            cut.append(Described(*label, label->text()));
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Buttons without text are skipped, since they have no caption to cut.
        if (button->isVisible() && !button->text().isEmpty() &&
            button->width() < button->minimumSizeHint().width())
            cut.append(Described(*button, button->text()));
    }
    return cut;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function, so every test starts from a new AppData with
    // dictionaries read from the source tree's data folder. A failed load fails the test right
    // here.
    void init() {
        app_ = std::make_unique<AppData>();
        QVERIFY(LoadDictionaries(KARGOLEK_SOURCE_DIR "/data", app_->dictionaries, fakes_.prompter));
        app_->login = "jan";
    }
    // Runs after each test function and undoes the scaled font, so the next row scales from the
    // original.
    void cleanup() { QApplication::setFont(defaultFont_); }

    void aCutEntryOrCaptionIsFound() {
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("combo"));
        combo->addItems({QStringLiteral("Bus"), QStringLiteral("kujawsko-pomorskie")});
        // 60 px holds "Bus" but not the long entry, so only the long entry is expected.
        combo->setFixedWidth(60);
        auto* label = new QLabel(QStringLiteral("Proponowana zapłata"), &window);
        label->setObjectName(QStringLiteral("label"));
        // 30 px is narrower than the one-line caption needs, so the label is reported too. Combo
        // entries come first in the expected list because CutTexts gathers combos before labels.
        label->setFixedWidth(30);
        label->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(CutTexts(window), (QStringList{QStringLiteral("combo \"kujawsko-pomorskie\""),
                                                QStringLiteral("label \"Proponowana zapłata\"")}));
    }

    void everyDictionaryTextFitsItsControl_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void everyDictionaryTextFitsItsControl() {
        QFETCH(double, scale);
        QFont font = defaultFont_;
        // E.g. a 9 pt default becomes 13.5 pt in the 150 % row.
        font.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(font);
        Services services = fakes_.services();
        test::FakeAccount account;

        CIntroDlg intro;
        CSettingsDialog settings(kgl::AccountSettingsOf(*app_), account, fakes_.prompter, true);
        CAddDialog adView(app_->dictionaries, services);
        adView.SetMode(AdDialogMode::View);
        CAddDialog adEdit(app_->dictionaries, services);
        adEdit.SetMode(AdDialogMode::Add);
        CNewMessageDialog message(services, {});
        CInboxDialog inbox(app_->msgs, services);
        FILTER filter;
        CFilterDialog filterDialog(app_->dictionaries, app_->filters, fakes_.prompter, filter,
                                   false);
        CFiltersManager filters(kgl::SavedFiltersOf(*app_), app_->dictionaries, fakes_.prompter);
        CCompanyDlg company(app_->dictionaries, app_->data_dir, services, "jan");
        const std::pair<const char*, QWidget*> windows[] = {
            {"intro", &intro},         {"settings", &settings}, {"ad view", &adView},
            {"ad edit", &adEdit},      {"message", &message},   {"inbox", &inbox},
            {"filter", &filterDialog}, {"filters", &filters},   {"company", &company},
        };
        QStringList cut;
        // Each window is shown and awaited until exposed, so its sizes are final before measuring.
        // It is then hidden, so the next one is measured alone.
        for (const auto& [name, window] : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (const QString& text : CutTexts(*window))
                cut.append(QString::fromLatin1(name) + QStringLiteral(": ") + text);
            window->hide();
        }
        // Misfits from all windows are gathered first, so one failure names every one of them.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // The list's columns of known texts (bodies, types, kinds, dates) show them whole.
    void everyKnownCellTextFitsItsColumn_data() { everyDictionaryTextFitsItsControl_data(); }
    void everyKnownCellTextFitsItsColumn() {
        QFETCH(double, scale);
        QFont font = defaultFont_;
        font.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(font);
        const Dictionaries& dictionaries = app_->dictionaries;
        int id = 1;
        // id is read and then incremented. The first ad thus gets id 1 and a pl taken from the new
        // value 2, giving 'P'; the second gets 2 and 'L', and so on alternately.
        auto add = [&](auto fill) {
            ADV ad{};
            ad.id = id++;
            ad.pl = id % 2 != 0 ? 'L' : 'P';
            CopyField(ad.date_to, "20271231120000");
            CopyField(ad.login, "jan");
            fill(ad);
            app_->ads.Merge(ad);
        };
        // Each page holds 25 rows: the longest entries are spread over the first page.
        for (std::size_t i = 0; i < dictionaries.bodies().size() && i < 25; ++i)
            add([&](ADV& ad) {
                CopyField(ad.body, dictionaries.bodies()[i]);
                // There may be fewer types than bodies; later ads then keep the value-initialised
                // type of ADV ad{}.
                if (i < dictionaries.types().size())
                    CopyField(ad.type, dictionaries.types()[i]);
            });
        Services services = fakes_.services();
        CKargolekView view(kgl::ListPaneDataOf(*app_), services);
        view.ShowMode(ViewMode::AllAds);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Guards that the merged ads are listed, so the columns are measured over real rows.
        QVERIFY(view.rowCount() > 8);
        const QAbstractItemView& measured = view;  // what the table itself would need
        for (int column : {0, 4, 5, 6, 7}) {
            const int needed = measured.sizeHintForColumn(column);
            // The first column that is too narrow stops the test, reporting the width it needs and
            // the width it has.
            QVERIFY2(needed <= view.columnWidth(column),
                     qPrintable(QStringLiteral("column %1: needs %2, has %3")
                                    .arg(column)
                                    .arg(needed)
                                    .arg(view.columnWidth(column))));
        }
    }

private:
    // Captured when the test object is built. QTEST_MAIN creates the QApplication before that, so
    // this is the font before any row scales it.
    const QFont defaultFont_ = QApplication::font();
    test::FakePlatform fakes_;
    std::unique_ptr<AppData> app_;
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
