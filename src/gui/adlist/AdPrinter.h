#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace kgl {

class Prompter;

// What is printed: the view's title and the date at the top of every page, and one block per ad
// (the ad's HTML, taken when printing began, so a download meanwhile changes nothing).
struct AdPrintJob {
    QString title;
    QString date;
    std::vector<std::string> adsHtml;
};

enum class PrintResult { Printed, Cancelled, Failed };

struct [[nodiscard]] PrintOutcome {
    PrintResult result = PrintResult::Failed;
    int pages = 0;
};

// Told how far printing has come: `done` of `total` steps. False cancels.
using PrintStep = std::function<bool(int done, int total)>;

// Lays the ads out on the printer's pages, no block split over two pages, with "Strona n z N"
// at the bottom, in the system's font. Works in steps (each ad laid out, each page painted), so
// the caller can keep the window going and offer "Anuluj".
PrintOutcome PaintAds(QPrinter& printer, const AdPrintJob& job, const PrintStep& step);

// "Drukuj…": A4, the preview first; printing from it shows its progress with "Anuluj" when it
// takes a while. A printer that fails is told in Polish.
void PrintWithPreview(const AdPrintJob& job, Prompter& prompter, QWidget* parent);

}  // namespace kgl
