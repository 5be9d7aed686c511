/*
 * Tests how failed file writes are described. It covers the mapping from errno codes to FileError
 * causes and the distinct Polish text for each cause after the file's path. It checks the causes
 * WriteFileAtomically reports for real failures and the message text built from a SaveOutcome. It
 * also checks the icon used when the outcome only tells where the password is kept, and the
 * message for a failed write of downloaded data.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/app/SaveOutcome.h"
#include "core/service/TransferFailure.h"
#include "core/store/AtomicFile.h"
#include "core/store/FileError.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// ENOTDIR joins ENOENT as NoFolder, and ETXTBSY joins EBUSY as InUse. A code with no cause of its
// own, such as EINVAL, and 0 both give Other.
TEST(FileErrorTest, TheLibrarysCodesMapToTheCausesTheUserKnows) {
    const std::pair<int, FileError> cases[] = {
        {ENOSPC, FileError::DiskFull},
        {EFBIG, FileError::TooLarge},
        {EACCES, FileError::NoPermission},
        {EPERM, FileError::NoPermission},
        {EROFS, FileError::ReadOnly},
        {ENOENT, FileError::NoFolder},
        {ENOTDIR, FileError::NoFolder},
        {EISDIR, FileError::IsFolder},
        {EBUSY, FileError::InUse},
        {ETXTBSY, FileError::InUse},
        {EIO, FileError::DeviceError},
        {EINVAL, FileError::Other},
        {0, FileError::Other},  // failed without a word from the library
    };
    for (const auto& [code, cause] : cases)
        EXPECT_EQ(FileErrorFromErrno(code), cause) << code;
}

// Each cause has words of its own, so the user can tell one from another.
TEST(FileErrorTest, EveryCauseIsToldInItsOwnWords) {
    const std::pair<FileError, const char*> cases[] = {
        {FileError::DiskFull, "brak wolnego miejsca na dysku"},
        {FileError::TooLarge, "plik przekroczyłby największy rozmiar dozwolony na tym dysku"},
        {FileError::NoPermission, "brak uprawnień do zapisu pliku lub katalogu"},
        {FileError::ReadOnly, "dysk jest tylko do odczytu"},
        {FileError::NoFolder,
         "katalog, w którym ma się znaleźć plik, nie istnieje albo nie jest katalogiem"},
        {FileError::IsFolder, "w miejscu pliku znajduje się katalog"},
        {FileError::InUse, "plik jest używany przez inny program"},
        {FileError::DeviceError, "błąd odczytu lub zapisu dysku"},
        {FileError::Other, "nieznany błąd zapisu"},
    };
    // The second member of insert's result is false for a text already seen, which would mean two
    // causes share the same words.
    std::set<std::string> seen;
    for (const auto& [cause, text] : cases) {
        EXPECT_EQ(DescribeFileError("/dane/advs.kgl", cause),
                  std::string("/dane/advs.kgl: ") + text);
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
}

// What really happens on the disk reaches the caller as its cause.
TEST(FileErrorTest, AWriteThatFailsSaysWhy) {
    test::TempDir dir;
    test::WriteBytes(dir / "plik", "");
    // The conf.kgl directory holds an entry, so a non-empty directory stands at the target path.
    fs::create_directories(dir / "conf.kgl" / "keep");
    EXPECT_EQ(WriteFileAtomically(dir / "brak" / "conf.kgl", "id=1\n"), FileError::NoFolder);
    // A regular file used as the parent folder also counts as a missing folder, as ENOTDIR maps to
    // NoFolder.
    EXPECT_EQ(WriteFileAtomically(dir / "plik" / "conf.kgl", "id=1\n"), FileError::NoFolder);
    EXPECT_EQ(WriteFileAtomically(dir / "conf.kgl", "id=1\n"), FileError::IsFolder);
    // Runs only where the file size cap can be set. A 100000-byte write over a 4096-byte cap must
    // report TooLarge, the cause EFBIG maps to.
    if (test::FileSizeLimit::kAvailable) {
        test::FileSizeLimit diskFull(4096);
        EXPECT_EQ(WriteFileAtomically(dir / "advs.kgl", std::string(100000, 'x')),
                  FileError::TooLarge);
    }
}

// The box after a failed save names each file with its cause; the general advice comes only
// where the cause is unknown.
TEST(SaveOutcomeTextTest, NamesEveryFileWithItsCause) {
    SaveOutcome outcome;
    outcome.unsaved = {{"/dane/msgs", FileError::ReadOnly},
                       {"/dane/advs.kgl", FileError::DiskFull}};
    // With known causes, the text is exactly the heading plus one path-and-cause line per file, in
    // order, with no advice added.
    EXPECT_EQ(SaveOutcomeText(outcome, SaveReason::Settings),
              "Nie udało się zapisać danych na dysku:\n"
              "/dane/msgs: dysk jest tylko do odczytu\n"
              "/dane/advs.kgl: brak wolnego miejsca na dysku\n");

    outcome.unsaved = {{"/dane/conf.kgl", FileError::Other}};
    // An unknown cause adds advice to check the free disk space. The Download reason adds a note
    // that the data will be downloaded again.
    const std::string unknown = SaveOutcomeText(outcome, SaveReason::Download);
    EXPECT_NE(unknown.find("/dane/conf.kgl: nieznany błąd zapisu"), std::string::npos);
    EXPECT_NE(unknown.find("Sprawdź, czy na dysku jest wolne miejsce"), std::string::npos);
    EXPECT_NE(unknown.find("zostaną pobrane ponownie"), std::string::npos);

    outcome.unsaved = {{"/dane/filters.dat", FileError::NoPermission}};
    // The Filters reason mentions the „Moje filtry” list by name.
    EXPECT_NE(SaveOutcomeText(outcome, SaveReason::Filters).find("„Moje filtry”"),
              std::string::npos);
}

// Where the password is kept is news, not a failure: told as information, never as "Błąd".
TEST(SaveOutcomeTextTest, WhereThePasswordIsKeptIsToldWithTheRightIcon) {
    const std::pair<PasswordKeeping, MessageIcon> cases[] = {
        {PasswordKeeping::NotRemembered, MessageIcon::Information},
        {PasswordKeeping::InSettingsFile, MessageIcon::Information},
    };
    for (const auto& [keeping, icon] : cases) {
        test::RecordingPrompter prompter;
        SaveOutcome outcome;
        outcome.password = keeping;
        TellSaveOutcome(outcome, SaveReason::Settings, prompter);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, PasswordKeepingText(keeping));
        EXPECT_EQ(prompter.shown[0].icon, icon);
        EXPECT_EQ(prompter.shown[0].caption, "");
    }
    // A default SaveOutcome shows no box at all.
    test::RecordingPrompter prompter;
    TellSaveOutcome(SaveOutcome{}, SaveReason::Settings, prompter);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(DescribeLocalWriteFailureTest, NamesTheFileAndTheDisksCause) {
    // The text joins the fixed lead, the path and cause as DescribeFileError gives them, and the
    // number passed in, in brackets.
    EXPECT_EQ(DescribeLocalWriteFailure(23, "/dane/dwd.kgl", FileError::DiskFull),
              "Nie można zapisać pobranych danych na dysku – /dane/dwd.kgl: brak wolnego "
              "miejsca na dysku (23)");
}

}  // namespace
}  // namespace kgl
