/*
 * Loads combo.kgl into the dictionaries table in one pass. A section reader skips to "[country]",
 * then stores lines until each next head, and after each section the loader records the entry
 * count as that list's cumulative end. Head lines are consumed, not stored. Lines past kMaxEntries
 * are dropped but reading goes on, so later lists get empty spans while their ends stay correct.
 */
#include "core/store/DictionaryFile.h"

#include <string>

#include "core/platform/Prompter.h"
#include "core/store/DataFiles.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"

namespace kgl {

namespace {

class SectionReader {
public:
    SectionReader(LineReader& in, Dictionaries& table) : in_(in), table_(table) {}

    // Stores every line up to the one that contains `nextHead` (or the end of the file).
    void StoreUntil(const char* nextHead) {
        while (in_.ReadLine(line_)) {
            // Matching is a substring test, so a line that merely contains the next head anywhere
            // in its text ends the section.
            if (nextHead != nullptr && ContainsWord(line_.c_str(), nextHead))
                return;
            Store();
        }
    }
    void SkipUntil(const char* head) {
        while (in_.ReadLine(line_)) {
            if (ContainsWord(line_.c_str(), head))
                return;
        }
    }
    int count() const { return static_cast<int>(table_.entries.size()); }

private:
    void Store() {
        if (count() >= Dictionaries::kMaxEntries)
            return;
        // A trailing newline is dropped before the entry is kept.
        if (!line_.empty() && line_.back() == '\n')
            line_.pop_back();
        // An entry holds what a line buffer of the table holds.
        table_.entries.push_back(line_.substr(0, kLineBuffer - 1));
    }

    LineReader& in_;
    Dictionaries& table_;
    std::string line_;
};

}  // namespace

bool LoadDictionaries(const std::filesystem::path& dataDir, Dictionaries& dictionaries,
                      Prompter& prompter) {
    // Cleared first so a failed or repeated load keeps no entries or ends from before.
    dictionaries.entries.clear();
    dictionaries.end = {};
    LineReader in(dataDir / kDictionariesFile, LineReader::Mode::Text);
    if (!in.IsOpen()) {
        prompter.ShowMessage(
            "Nie można odnaleźć pliku combo.kgl.\r\nPola danych w programie nie będą działać "
            "prawidłowo, proszę ponownie zainstalować aplikację.",
            "Błąd!", MessageIcon::Error);
        return false;
    }
    SectionReader reader(in, dictionaries);
    reader.SkipUntil("[country]");
    reader.StoreUntil("[state]");
    dictionaries.end[Dictionaries::kCountries] = reader.count();
    reader.StoreUntil("[type]");
    dictionaries.end[Dictionaries::kStates] = reader.count();
    reader.StoreUntil("[body]");
    dictionaries.end[Dictionaries::kTypes] = reader.count();
    reader.StoreUntil(nullptr);
    dictionaries.end[Dictionaries::kBodies] = reader.count();
    return true;
}

}  // namespace kgl
