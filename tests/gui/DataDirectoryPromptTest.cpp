/*
 * Tests SettleDataDirectory, which takes a candidate data folder and the places from Places() and
 * returns the folder to use, or an empty string when the user gives up. A usable folder comes back
 * with no question asked. A missing folder, a file in its place, or no name at all opens a
 * QMessageBox, which a test::ModalDriver answers by clicking a button found by its text. A created
 * or chosen folder is expected to end up holding the combo.kgl that init() writes into the program
 * folder. Each test gets a fresh temporary root, and cleanup() deletes it.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ModalDriver.h"
#include "gui/app/DataDirectoryPrompt.h"

using namespace kgl;

namespace {

// The button of `box` that reads `text`, or null.
QPushButton* ButtonNamed(QWidget* box, const QString& text) {
    // Compares the whole button text exactly, so the first child whose text matches wins.
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    // Null lets callers either QVERIFY that the button exists or test that it is absent, as
    // `offeredCreate` does.
    return nullptr;
}

// Filled in by the driver's callback while the box is open, and checked by the test after
// SettleDataDirectory returns.
struct Asked {
    QString text;
    bool offeredCreate = false;
};

// Answers the data directory box with the button `answer` and records what it said.
std::unique_ptr<test::ModalDriver> Answer(const QString& answer, Asked& asked) {
    // `answer` is captured by value and `asked` by reference, so the caller's `Asked` must outlive
    // the returned driver.
    return std::make_unique<test::ModalDriver>([answer, &asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // On failure QVERIFY returns from this lambda, not from the test slot.
        QVERIFY(box != nullptr);
        asked.text = box->text();
        asked.offeredCreate = ButtonNamed(box, QStringLiteral("Utwórz katalog")) != nullptr;
        QPushButton* button = ButtonNamed(box, answer);
        QVERIFY(button != nullptr);
        button->click();
    });
}

}  // namespace

class DataDirectoryPromptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // A new root for every test, so no folder created by one test is seen by the next.
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        program_ = root_->filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(program_));
        // The dictionaries file that must appear in a newly created or chosen data folder.
        QFile shipped(QDir(program_).filePath(QStringLiteral("combo.kgl")));
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        shipped.write("countries=1\nPolska\n");
    }

    void aUsableFolderIsTakenWithoutAsking() {
        // No driver is set up here, so this test expects SettleDataDirectory to show no box for an
        // existing folder.
        QCOMPARE(SettleDataDirectory(program_, Places()), program_);
    }

    void aMissingFolderIsNamedAndCreatedWithTheDictionaries() {
        // Two levels below the root, and neither exists, so creating it must also create "dane".
        const QString missing = root_->filePath(QStringLiteral("dane/kargolek"));
        // Recorded so the test can check that creating the folder left the working directory as it
        // was.
        const QString workingFolder = QDir::currentPath();
        Asked asked;
        const auto driver = Answer(QStringLiteral("Utwórz katalog"), asked);

        QCOMPARE(SettleDataDirectory(missing, Places()), missing);

        QVERIFY(asked.text.startsWith(QStringLiteral("Katalog danych nie istnieje: ") + missing));
        QVERIFY(QFileInfo(missing).isDir());
        QVERIFY(QFile::exists(QDir(missing).filePath(QStringLiteral("combo.kgl"))));
        QCOMPARE(QDir::currentPath(), workingFolder);
    }

    void closingTheBoxEndsWithoutTouchingAnything() {
        const QString missing = root_->filePath(QStringLiteral("dane"));
        Asked asked;
        const auto driver = Answer(QStringLiteral("Zamknij"), asked);

        // An empty result is how the caller learns that the user closed the box.
        QVERIFY(SettleDataDirectory(missing, Places()).isEmpty());

        QVERIFY(asked.offeredCreate);
        QVERIFY(!QFileInfo::exists(missing));
    }

    void anotherFolderCanBeChosen_data() {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("told");
        QTest::newRow("a file in the way") << "plik"
                                           << "Katalog danych jest plikiem, a nie katalogiem: ";
        QTest::newRow("none found") << ""
                                    << "Nie znaleziono katalogu danych.";
    }
    void anotherFolderCanBeChosen() {
        QFETCH(QString, found);
        QFETCH(QString, told);
        // An empty `found` gives a null path, which is the "none found" case.
        const QString named = found.isEmpty() ? QString() : root_->filePath(found);
        if (!named.isEmpty()) {
            QFile file(named);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("nie katalog\n");
        }
        const QString other = root_->filePath(QStringLiteral("inny"));
        QVERIFY(QDir().mkpath(other));

        // Declared outside the box's callback so the file dialog's driver still exists when the
        // button click opens that dialog.
        std::unique_ptr<test::ModalDriver> chooser;
        Asked asked;
        test::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            asked.text = box->text();
            asked.offeredCreate = ButtonNamed(box, QStringLiteral("Utwórz katalog")) != nullptr;
            chooser = std::make_unique<test::ModalDriver>([&](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY(files != nullptr);
                files->setDirectory(other);
                files->selectFile(other);
                // QFileDialog keeps its own accept() protected; reached as a QDialog it runs.
                static_cast<QDialog*>(files)->accept();
            });
            // This click opens the QFileDialog, which `chooser` answers by selecting `other`.
            ButtonNamed(box, QStringLiteral("Wybierz inny katalog…"))->click();
        });

        QCOMPARE(SettleDataDirectory(named, Places()), other);

        // Confirms that the file dialog really appeared and was answered.
        QVERIFY(chooser && chooser->Done());
        QVERIFY(asked.text.startsWith(told + named));
        // Creating is offered only for a missing folder, not when a file is in the way or no
        // folder was named.
        QVERIFY(!asked.offeredCreate);
        QVERIFY(QFile::exists(QDir(other).filePath(QStringLiteral("combo.kgl"))));
        // The file that blocked the path must be left as a file.
        if (!named.isEmpty())
            QVERIFY(QFileInfo(named).isFile());
    }

    void cleanup() { root_.reset(); }

private:
    // Only the program folder is set; the other two places stay empty.
    DataDirectoryPlaces Places() const { return {program_, {}, {}}; }

    std::unique_ptr<QTemporaryDir> root_;
    QString program_;
};

QTEST_MAIN(DataDirectoryPromptTest)
#include "DataDirectoryPromptTest.moc"
