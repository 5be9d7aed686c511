/*
 * Settles the data directory for the run. Each candidate is checked, and when it has a problem the
 * user is warned and asked to create it, choose another or quit. SettleDataDirectory's loop checks
 * again after every answer, so it ends either with a directory that has no problem, returned
 * absolute, or with an empty string when the user quits. AskWhatToDo builds the warning box and
 * ChooseDirectory the folder picker.
 */
#include "gui/app/DataDirectoryPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/app/DataDirectoryCheck.h"
#include "desktop/QtPath.h"

namespace kgl {

namespace {

enum class Choice { Create, ChooseAnother, Quit };

Choice AskWhatToDo(DataDirectoryProblem problem, const QString& dir, QWidget* parent) {
    // Creating is offered only for a missing directory; for any other problem the user may only
    // choose another one or quit.
    const bool creatable = problem == DataDirectoryProblem::Missing;
    const QString offer = creatable
                              ? QStringLiteral(
                                    "Utwórz ten katalog albo wybierz inny; inny katalog posłuży "
                                    "tylko temu uruchomieniu programu.")
                              : QStringLiteral(
                                    "Wybierz inny katalog danych; posłuży on tylko temu "
                                    "uruchomieniu programu.");
    const QString text = QString::fromStdString(DataDirectoryProblemText(problem, ToPath(dir))) +
                         QStringLiteral("\n\n") + offer;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("dataDirectoryBox"));
    QPushButton* create =
        creatable ? box.addButton(QStringLiteral("Utwórz katalog"), QMessageBox::AcceptRole)
                  : nullptr;
    QPushButton* choose =
        box.addButton(QStringLiteral("Wybierz inny katalog…"), QMessageBox::ActionRole);
    QPushButton* quit = box.addButton(QStringLiteral("Zamknij"), QMessageBox::RejectRole);
    // The default button is the first remedy offered: "Utwórz katalog" when creatable, else
    // "Wybierz inny katalog…".
    box.setDefaultButton(creatable ? create : choose);
    // Escape counts as "Zamknij", which the final return maps to Quit.
    box.setEscapeButton(quit);
    box.exec();
    // Without a create button, create is null and a box closed with no clicked button would
    // compare equal to it; the null check keeps that case from reading as Create.
    if (box.clickedButton() == create && create != nullptr)
        return Choice::Create;
    if (box.clickedButton() == choose)
        return Choice::ChooseAnother;
    return Choice::Quit;
}

// Empty when the user cancelled.
QString ChooseDirectory(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Wybierz katalog danych"));
    dialog.setObjectName(QStringLiteral("dataDirectoryChooser"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QString SettleDataDirectory(const QString& found, const DataDirectoryPlaces& places,
                            QWidget* parent) {
    QString dir = found;
    for (;;) {
        const DataDirectoryProblem problem = CheckDataDirectory(ToPath(dir));
        if (problem == DataDirectoryProblem::None)
            return QDir(dir).absolutePath();
        switch (AskWhatToDo(problem, dir, parent)) {
            case Choice::Create:
                // mkpath also creates missing parents; on failure the user is told and the loop
                // warns about the same directory again.
                if (QDir().mkpath(dir)) {
                    ProvideDictionaries(places, dir);
                } else {
                    QMessageBox::critical(
                        parent, QApplication::applicationName(),
                        QStringLiteral("Nie udało się utworzyć katalogu danych: ") + dir);
                }
                break;
            case Choice::ChooseAnother:
                // A cancelled chooser keeps the old directory, so the next round warns about it
                // again.
                if (const QString chosen = ChooseDirectory(parent); !chosen.isEmpty()) {
                    dir = chosen;
                    ProvideDictionaries(places, dir);
                }
                break;
            case Choice::Quit:
                return {};
        }
    }
}

}  // namespace kgl
