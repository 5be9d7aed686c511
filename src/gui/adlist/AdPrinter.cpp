#include "gui/adlist/AdPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSysInfo>
#include <QTextDocument>
#include <memory>

#include "core/platform/Prompter.h"
#include "gui/adlist/ViewExport.h"

namespace kgl {

namespace {

// One ad's block, laid out for the page's width with the printer's metrics.
std::unique_ptr<QTextDocument> AdBlock(const std::string& html, const QFont& font,
                                       QPrinter& printer, qreal width) {
    auto block = std::make_unique<QTextDocument>();
    block->documentLayout()->setPaintDevice(&printer);
    block->setDefaultFont(font);
    block->setTextWidth(width);
    block->setHtml(QString::fromStdString(html));
    return block;
}

struct PageFrame {
    QFont font;
    QFont titleFont;
    qreal width = 0;
    qreal height = 0;
    qreal headerHeight = 0;
    qreal footerHeight = 0;

    qreal BodyHeight() const { return height - headerHeight - footerHeight; }
};

PageFrame FrameOf(QPrinter& printer) {
    PageFrame frame;
    frame.font = QApplication::font();
    frame.titleFont = frame.font;
    frame.titleFont.setBold(true);
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    frame.width = area.width();
    frame.height = area.height();
    const qreal line = QFontMetricsF(frame.titleFont, &printer).height();
    frame.headerHeight = line * 2;
    frame.footerHeight = line * 2;
    return frame;
}

void PaintFrame(QPainter& painter, const PageFrame& frame, const AdPrintJob& job, int page,
                int pages) {
    const QFontMetricsF titleMetrics(frame.titleFont, painter.device());
    const QFontMetricsF metrics(frame.font, painter.device());
    const qreal line = titleMetrics.height();
    const QRectF top(0, 0, frame.width, line);
    painter.setFont(frame.font);
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, job.date);
    // A long search text in the title gives way to the date.
    const qreal titleRoom = frame.width - metrics.horizontalAdvance(job.date) - line;
    painter.setFont(frame.titleFont);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(job.title, Qt::ElideRight, titleRoom));
    painter.drawLine(QPointF(0, line * 1.4), QPointF(frame.width, line * 1.4));
    const QRectF bottom(0, frame.height - line, frame.width, line);
    painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Strona %1 z %2").arg(page).arg(pages));
}

constexpr const char* kPrintFailedMessage =
    "Nie udało się wydrukować ogłoszeń. Sprawdź, czy drukarka jest dostępna, a przy druku do "
    "pliku PDF, czy można zapisać plik w wybranym miejscu.";

}  // namespace

PrintOutcome PaintAds(QPrinter& printer, const AdPrintJob& job, const PrintStep& step) {
    const PageFrame frame = FrameOf(printer);
    const int count = int(job.adsHtml.size());
    const int total = count * 2;
    // First pass: where each block goes; the page count is known only then.
    std::vector<int> pageOf(std::size_t(count), 0);
    std::vector<qreal> topOf(std::size_t(count), 0);
    int page = 0;
    qreal used = 0;
    for (int i = 0; i < count; ++i) {
        const qreal height =
            AdBlock(job.adsHtml[std::size_t(i)], frame.font, printer, frame.width)->size().height();
        if (used > 0 && used + height > frame.BodyHeight()) {
            ++page;
            used = 0;
        }
        pageOf[std::size_t(i)] = page;
        topOf[std::size_t(i)] = used;
        used += height;
        if (step && !step(i + 1, total))
            return {PrintResult::Cancelled, 0};
    }
    const int pages = page + 1;

    QPainter painter;
    if (!painter.begin(&printer))
        return {PrintResult::Failed, 0};
    int painted = 0;
    int i = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0 && !printer.newPage())
            return {PrintResult::Failed, painted};
        PaintFrame(painter, frame, job, p + 1, pages);
        for (; i < count && pageOf[std::size_t(i)] == p; ++i) {
            const auto block =
                AdBlock(job.adsHtml[std::size_t(i)], frame.font, printer, frame.width);
            painter.save();
            painter.translate(0, frame.headerHeight + topOf[std::size_t(i)]);
            // A block taller than a page is cut at the page's end rather than run over the footer.
            block->drawContents(&painter, QRectF(0, 0, frame.width, frame.BodyHeight()));
            painter.restore();
            if (step && !step(count + i + 1, total)) {
                printer.abort();
                return {PrintResult::Cancelled, painted};
            }
        }
        ++painted;
    }
    if (!painter.end())
        return {PrintResult::Failed, painted};
    return {PrintResult::Printed, painted};
}

void PrintWithPreview(const AdPrintJob& job, Prompter& prompter, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(job.title);
    // Printing to a file proposes it where the user looks for files, not in the current folder
    // (the data directory). Naming the file turns the printer to PDF, so a system printer is set
    // back as the one offered first; Qt's own print dialog drops the name when the user prints on
    // paper, Windows' would print into the file, so there the system's printer keeps no name.
    const QPrinter::OutputFormat format = printer.outputFormat();
    if (format == QPrinter::PdfFormat || QSysInfo::kernelType() != QLatin1String("winnt")) {
        printer.setOutputFileName(ProposedPdfPath(job.title));
        printer.setOutputFormat(format);
    }
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Podgląd wydruku"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job, &preview, &prompter](QPrinter* target) {
                         QProgressDialog progress(QStringLiteral("Przygotowanie wydruku…"),
                                                  QStringLiteral("Anuluj"), 0, 1, &preview);
                         progress.setWindowModality(Qt::ApplicationModal);
                         progress.setMinimumDuration(500);
                         const PrintOutcome outcome =
                             PaintAds(*target, job, [&progress](int done, int total) {
                                 progress.setMaximum(total);
                                 progress.setValue(done);
                                 return !progress.wasCanceled();
                             });
                         if (outcome.result == PrintResult::Failed)
                             prompter.ShowMessage(kPrintFailedMessage, "", MessageIcon::Error);
                     });
    preview.exec();
}

}  // namespace kgl
