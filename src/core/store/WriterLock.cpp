/*
 * Takes the data directory's writer lock by repeating a non-blocking try until it is held or the
 * wait runs out. Once the lock is held, it clears what killed saves left behind. It also turns the
 * lock's state into a Polish message for the user. Open, TryLock and Close are the platform's
 * part; this part only keeps their order: open once, retry the lock, close on giving up.
 */
#include "core/store/WriterLock.h"

#include <thread>

#include "core/store/AtomicFile.h"
#include "core/store/PathText.h"

namespace kgl {

namespace {

// With the default 2000 ms wait this allows about 100 tries before the lock counts as Busy.
constexpr std::chrono::milliseconds kRetryPause{20};

}  // namespace

WriterLock::WriterLock(const std::filesystem::path& dataDir, std::chrono::milliseconds wait) {
    if (!Open(dataDir / kWriterLockFile))
        return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The deadline is checked only after a failed try, so even a wait of 0 ms tries the lock once.
    while (!TryLock()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Closing here leaves handle_ at -1, so the destructor's Close has nothing more to do
            // for a Busy lock.
            Close();
            state_ = WriterLockState::Busy;
            return;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    state_ = WriterLockState::Held;
    // This runs only once the lock is held, so no other writer can be in the middle of a save
    // whose temporaries would go.
    RemoveUnfinishedSaves(dataDir);
    RemoveUnfinishedSaves(dataDir / kMessagesFolder);
}

WriterLock::~WriterLock() {
    Close();
}

std::string WriterLockText(const WriterLock& lock, const std::filesystem::path& dataDir) {
    const std::string lockFile = "„" + PathText(dataDir / kWriterLockFile) + "”";
    switch (lock.state()) {
        case WriterLockState::Held:
            return {};
        case WriterLockState::Busy:
            return "Inny uruchomiony program Kargolek (okno albo kargolek-cli sync) zapisuje już "
                   "dane w katalogu „" +
                   PathText(dataDir) + "”. Zakończ go i spróbuj ponownie.";
        case WriterLockState::NotAFile:
            return "Plik blokady " + lockFile +
                   " nie jest zwykłym plikiem (to katalog, łącze albo potok), więc program nie "
                   "może bezpiecznie zapisywać danych w tym katalogu. Usuń go i spróbuj ponownie.";
        case WriterLockState::Unopened:
            return "Nie można otworzyć pliku blokady " + lockFile + ": " +
                   FileErrorText(lock.error()) +
                   ". Program nie może bezpiecznie zapisywać danych w tym katalogu.";
    }
    return {};
}

}  // namespace kgl
