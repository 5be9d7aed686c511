// kargolek_print_bench: a print of some 50 pages (450 ads) to a PDF file, as "Drukuj…" paints
// it: the whole time, and the longest step between two chances for the window to answer (the
// progress box keeps the event loop going between steps).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "core/adlist/AdText.h"
#include "core/store/Cp1250.h"
#include "core/store/KeyValue.h"
#include "gui/adlist/AdPrinter.h"

namespace {

// Builds one job of 450 ads whose fields are converted from UTF-8 to CP1250 before copying, each
// turned into HTML by AdHtml, so the page count comes out of PaintAds rather than being fixed
// here.
kgl::AdPrintJob FiftyPagesOfAds() {
    kgl::AdPrintJob job{QStringLiteral("Wszystkie ogłoszenia"), QStringLiteral("2026-12-16"), {}};
    for (int id = 1; id <= 450; ++id) {
        kgl::ADV ad{};
        ad.id = id;
        // Odd ids get 'L' and even ids 'P', giving 225 of each across the 450 ads.
        ad.pl = id % 2 != 0 ? 'L' : 'P';
        ad.tons = 24;
        kgl::CopyField(ad.date_to, "20270101000000");
        kgl::CopyField(ad.city_from, kgl::Utf8ToCp1250("Łódź"));
        kgl::CopyField(ad.city_to, "Berlin");
        kgl::CopyField(ad.author_name, kgl::Utf8ToCp1250("Przewozy Śląsk"));
        kgl::CopyField(ad.comment, kgl::Utf8ToCp1250("Pilne|BR|Załadunek 8-16"));
        job.adsHtml.push_back(kgl::AdHtml(ad));
    }
    return job;
}

void BM_PrintFiftyPages(benchmark::State& state) {
    const kgl::AdPrintJob job = FiftyPagesOfAds();
    const QString file = QDir::temp().filePath(QStringLiteral("kargolek-print-bench.pdf"));
    for (auto _ : state) {
        // A fresh printer each iteration, so every run writes the same PDF file from the start.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QElapsedTimer total;
        QElapsedTimer sinceStep;
        double longestStep = 0;
        total.start();
        sinceStep.start();
        // The step callback measures the time since its previous call; the first step also counts
        // the time from just before PaintAds started.
        const kgl::PrintOutcome outcome = kgl::PaintAds(printer, job, [&](int, int) {
            longestStep = std::max(longestStep, sinceStep.nsecsElapsed() / 1e6);
            sinceStep.restart();
            return true;
        });
        // Manual time is in seconds: 2.4e9 ns elapsed gives 2.4 s.
        state.SetIterationTime(total.nsecsElapsed() / 1e9);
        state.counters["pages"] = outcome.pages;
        state.counters["longest_step_ms"] = longestStep;
    }
    QFile::remove(file);
}
BENCHMARK(BM_PrintFiftyPages)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built so the print runs without a display; main returns 0 because
    // no target is checked.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
