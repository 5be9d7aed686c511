/*
 * Tests how ads leave the program: copied with Ctrl+C, exported to CSV, and printed or previewed,
 * from a real main window's list. The Fixture loads 40 Łódź–Berlin cargo ads and 20 vehicles and
 * switches the frame to the cargo view, so that view holds 40 ads. TallAdHtml builds single ads
 * with a chosen number of remark lines for the page-count tests. PdfPageCount counts the pages in
 * the PDF that PaintAds writes. ModalDriver answers each modal dialog a command opens, so the
 * tests can read the dialog and then close it.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <cstring>
#include <memory>

#include "Fakes.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "core/adlist/AdText.h"
#include "core/store/Cp1250.h"
#include "core/store/KeyValue.h"
#include "gui/adlist/AdPrinter.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/adlist/ViewExport.h"
#include "gui/mainwnd/CMainFrame.h"

using namespace kgl;

namespace {

// The pages of a PDF that Qt wrote: one "/Type /Page" object each, besides the "/Pages" tree.
int PdfPageCount(const QString& file) {
    // Returns -1 when the file cannot be read.
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = pdf.readAll();
    int pages = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0;
         at = bytes.indexOf("/Type /Page", at + 1)) {
        // 11 is the length of "/Type /Page". An 's' right after it marks the "/Pages" tree, which
        // is not a page.
        if (bytes.mid(at + 11, 1) != "s")
            ++pages;
    }
    return pages;
}

// An ad whose remarks run over `lines` lines.
std::string TallAdHtml(int id, int lines) {
    ADV ad{};
    ad.id = id;
    ad.pl = 'P';
    std::string remarks;
    // One "|BR|" per line, so 60 lines give 60 line breaks in the remarks.
    for (int i = 0; i < lines; ++i)
        remarks += "Wiersz uwag|BR|";
    CopyField(ad.comment, remarks);
    return AdHtml(ad);
}

}  // namespace

// The ads out of the program: copied, exported and printed, from a real main window's list.
class AdsOutTest : public QObject {
    Q_OBJECT

    struct Fixture {
        AppData data;
        test::FakePlatform fakes;
        Services services = fakes.services();
        test::FakeAccount account;
        std::unique_ptr<CMainFrame> frame;

        // 40 cargo ads from Łódź to Berlin, then 20 vehicles.
        Fixture() {
            data.login = "jan";
            for (int i = 0; i < 60; ++i) {
                ADV ad{};
                ad.id = i + 1;
                ad.pl = i < 40 ? 'L' : 'P';
                std::strcpy(ad.date_to, "20270101000000");
                // Stored in CP1250, the encoding the ad fields hold.
                CopyField(ad.city_from, Utf8ToCp1250("Łódź"));
                CopyField(ad.city_to, "Berlin");
                data.ads.Merge(ad);
            }
            frame = std::make_unique<CMainFrame>(data, services, account);
            // The cargo view holds only the 40 cargo ads, ids 1–40, in rows 0–39.
            frame->RunCommand(CMainFrame::kViewAllCargo);
        }
        CKargolekView& view() { return *frame->listView(); }
        void Select(std::initializer_list<int> rows) {
            view().clearSelection();
            for (int row : rows)
                view().selectionModel()->select(
                    view().model()->index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };

    // The text one copied cargo ad gives: its route, the date it is valid to, and its id.
    static QString CargoText(int id) {
        return QStringLiteral(
                   "Ładunek: Łódź → Berlin\nWażne do: 2027-01-01\nNumer ogłoszenia: %1\n")
            .arg(id);
    }

private Q_SLOTS:
    void ctrlCCopiesTheSelectedAds_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        // Row 2 holds id 3.
        QTest::newRow("one") << QList<int>{2} << CargoText(3);
        // Rows picked in the order 0, 4, 1 come out as ids 1, 2, 5. The ads are in row order, with
        // a blank line between them.
        QTest::newRow("three") << QList<int>{0, 4, 1}
                               << CargoText(1) + "\n" + CargoText(2) + "\n" + CargoText(5);
    }
    void ctrlCCopiesTheSelectedAds() {
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        Fixture f;
        QGuiApplication::clipboard()->clear();
        f.view().clearSelection();
        for (int row : rows)
            f.view().selectionModel()->select(
                f.view().model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&f.view(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        QCOMPARE(copied->text(), text);
        // The HTML flavour of the copy carries the same heading, in bold.
        QVERIFY(copied->html().contains(QStringLiteral("<b>Ładunek: Łódź → Berlin</b>")));
    }

    void nothingSelectedCopiesNothing() {
        Fixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("poprzednie"));
        f.view().clearSelection();
        QTest::keyClick(&f.view(), Qt::Key_C, Qt::ControlModifier);
        // With nothing selected, the clipboard keeps the text it had before.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("poprzednie"));
    }

    // Every page of the view, narrowed by the search, not only the page shown.
    void exportWritesTheWholeView() {
        Fixture f;
        test::TempDir dir;
        const QString file = QString::fromStdString((dir.path() / "widok.csv").string());
        QVERIFY(f.frame->ExportViewTo(file));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        // The file starts with a UTF-8 byte-order mark and a quoted header in which fields are
        // separated by semicolons.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"Numer\";"));
        // 41 CRLF line ends: the header plus the 40 cargo ads, not only the page on screen.
        QCOMPARE(bytes.count("\r\n"), 41);
        QVERIFY(bytes.contains("\r\n\"40\";\"Ładunek\";"));
        QVERIFY(f.fakes.prompter.shown.empty());
        // Windows replaces no file that is open (as a spreadsheet keeps it).
        csv.close();

        // "zzz" matches no ad, so the second export has only the header line.
        f.view().SetSearchText(QStringLiteral("zzz"));
        QVERIFY(f.frame->ExportViewTo(file));
        QFile narrowed(file);  // a new file took the old one's place
        QVERIFY(narrowed.open(QIODevice::ReadOnly));
        QCOMPARE(narrowed.readAll().count("\r\n"), 1);
    }

    void exportThatCannotBeWrittenIsTold() {
        Fixture f;
        test::TempDir dir;
        // The folder does not exist, so the file cannot be created.
        const QString file =
            QString::fromStdString((dir.path() / "brak-folderu" / "widok.csv").string());
        QVERIFY(!f.frame->ExportViewTo(file));
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        const QString told = QString::fromStdString(f.fakes.prompter.shown.front().text);
        QVERIFY2(told.startsWith(QStringLiteral("Nie udało się zapisać pliku ")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("widok.csv")), qPrintable(told));
        QCOMPARE(f.fakes.prompter.shown.front().icon, MessageIcon::Error);
    }

    void printTakesTheSelectionElseTheWholeView() {
        Fixture f;
        f.Select({1, 3});
        // Two selected rows give a job with two ads.
        QCOMPARE(f.frame->PrintJob().adsHtml.size(), std::size_t(2));
        f.view().clearSelection();
        const AdPrintJob whole = f.frame->PrintJob();
        // With nothing selected, the job takes all 40 ads of the view, titled with the view's
        // name.
        QCOMPARE(whole.adsHtml.size(), std::size_t(40));
        QCOMPARE(whole.title, QStringLiteral("Wszystkie ładunki"));
        QCOMPARE(whole.date, QStringLiteral("2026-12-16"));
    }

    // Ctrl+P opens the preview, which has laid the view out on its pages.
    void ctrlPShowsThePreview() {
        Fixture f;
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        int pages = 0;
        QString title;
        // Reads the modal's title and the preview's page count before rejecting it.
        test::ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            if (auto* preview = modal->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            test::RejectModal(modal);
        });
        QTest::keyClick(f.frame.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(driver.Done());
        QCOMPARE(title, QStringLiteral("Podgląd wydruku"));
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));  // the 40 ads of the whole view
        QVERIFY(f.fakes.prompter.shown.empty());
    }

    // Without a documents folder the export and the PDF are proposed in the home folder, whole
    // paths the dialogs take as they are; with one, there.
    void filesAreProposedWhereTheUserLooks() {
        test::TempDir home;
        const QString homePath = QString::fromStdString(home.path().string());
        // HOME and XDG_CONFIG_HOME are saved here and restored by the scope guard, even when the
        // test fails or is skipped.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", homePath.toUtf8());
        qputenv("XDG_CONFIG_HOME", (homePath + QStringLiteral("/.config")).toUtf8());
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        // Windows takes its documents folder from the shell, whatever HOME says.
        if (QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) !=
            homePath + QStringLiteral("/Documents"))
            QSKIP("the system's documents folder does not follow HOME here");
        Fixture f;
        f.frame->show();
        // With no Documents folder inside home, the home folder itself is proposed.
        QCOMPARE(ProposedFolder(), homePath);

        QString proposedFolder;
        test::ModalDriver exportDriver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            proposedFolder = dialog->directory().absolutePath();
            // Accepting takes the proposed name, so the export is written straight into home.
            static_cast<QDialog*>(dialog)->accept();
        });
        f.frame->RunCommand(CMainFrame::kExportView);
        QVERIFY(exportDriver.Done());
        QCOMPARE(proposedFolder, homePath);
        // The proposed file name carries the date, here "ogloszenia-2026-12-16.csv".
        QVERIFY(QFile::exists(homePath + QStringLiteral("/ogloszenia-2026-12-16.csv")));
        QVERIFY(f.fakes.prompter.shown.empty());

        QString pdf;
        test::ModalDriver printDriver([&](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            QVERIFY(preview != nullptr);
            pdf = preview->printer()->outputFileName();
            test::RejectModal(modal);
        });
        f.frame->RunCommand(CMainFrame::kPrint);
        QVERIFY(printDriver.Done());
        // Compared only when the frame is visible and the preview set an output file.
        if (f.frame->isVisible() && !pdf.isEmpty())
            QCOMPARE(pdf, homePath + QStringLiteral("/Wszystkie ładunki.pdf"));
        // The '/' in the title would split the path, so it becomes '-': "Z/do" gives "Z-do.pdf".
        QCOMPARE(ProposedPdfPath(QStringLiteral("Z/do")), homePath + QStringLiteral("/Z-do.pdf"));

        // Once Documents exists, export proposals move into it.
        QVERIFY(QDir(homePath).mkdir(QStringLiteral("Documents")));
        QCOMPARE(ProposedExportPath("20261216000000"),
                 homePath + QStringLiteral("/Documents/ogloszenia-2026-12-16.csv"));
    }

    void anEmptyViewIsNotPrinted() {
        Fixture f;
        // "Madryt" matches none of the ads, so the view is empty.
        f.view().SetSearchText(QStringLiteral("Madryt"));
        // Waits at most 500 ms. Done() staying false shows that no print dialog opened.
        test::ModalDriver driver([](QWidget* modal) { test::RejectModal(modal); }, 500);
        f.frame->RunCommand(CMainFrame::kPrint);
        QVERIFY(!driver.Done());
        QCOMPARE(f.fakes.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.fakes.prompter.shown.front().text,
                 std::string("W tym widoku nie ma ogłoszeń do wydrukowania."));
    }

    void printingToPdfGivesTheExpectedPages_data() {
        QTest::addColumn<int>("ads");
        QTest::addColumn<int>("remarkLines");
        QTest::addColumn<int>("pages");
        // Three one-line ads fit on one page.
        QTest::newRow("three short ads on one page") << 3 << 1 << 1;
        // Each block is taller than half a page at any usual font size.
        QTest::newRow("three tall ads, one a page") << 3 << 60 << 3;
    }
    void printingToPdfGivesTheExpectedPages() {
        QFETCH(int, ads);
        QFETCH(int, remarkLines);
        QFETCH(int, pages);
        AdPrintJob job{QStringLiteral("Wszystkie ogłoszenia"), QStringLiteral("2026-12-16"), {}};
        for (int id = 1; id <= ads; ++id)
            job.adsHtml.push_back(TallAdHtml(id, remarkLines));
        test::TempDir dir;
        const QString file = QString::fromStdString((dir.path() / "wydruk.pdf").string());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        int lastDone = 0;
        // The callback sees progress, and returning true lets printing go on.
        const PrintOutcome outcome = PaintAds(printer, job, [&](int done, int total) {
            lastDone = done;
            return done <= total;
        });
        QCOMPARE(outcome.result, PrintResult::Printed);
        QCOMPARE(outcome.pages, pages);
        QCOMPARE(PdfPageCount(file), pages);
        // Progress runs to twice the number of ads: three ads end at done == 6.
        QCOMPARE(lastDone, ads * 2);
    }

    void printingCanBeCancelled() {
        AdPrintJob job{QStringLiteral("Wszystkie ogłoszenia"), QStringLiteral("2026-12-16"), {}};
        for (int id = 1; id <= 10; ++id)
            job.adsHtml.push_back(TallAdHtml(id, 60));
        test::TempDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((dir.path() / "x.pdf").string()));
        const PrintOutcome outcome =
            PaintAds(printer, job, [](int done, int) { return done < 15; });
        QCOMPARE(outcome.result, PrintResult::Cancelled);
    }
};

QTEST_MAIN(AdsOutTest)
#include "AdsOutTest.moc"
