/*
 * Builds one Polish warning about a damaged data file and shows it through the Prompter; for the
 * writer it first keeps a copy of the found bytes and says whether that worked.
 */
#include "core/app/DamagedFiles.h"

#include <string>

#include "core/platform/Prompter.h"
#include "core/store/DamagedCopy.h"
#include "core/store/PathText.h"

namespace kgl {

void TellDamagedFile(const std::filesystem::path& file, std::string_view bytes,
                     std::string_view whatWasRead, DataAccess access, Prompter& prompter) {
    std::string text = "Plik „" + PathText(file) + "” jest uszkodzony. ";
    text += whatWasRead;
    if (access == DataAccess::Writer) {
        // The copy's path is named even when keeping it failed, so the user learns where it was
        // meant to be.
        const KeptCopy kept = KeepDamagedCopy(file, bytes);
        if (kept.error == FileError::None) {
            text += "\n\nJego kopię, taką, jaką znaleziono, zachowano jako „" +
                    PathText(kept.copy) + "”.";
        } else {
            text += "\n\nNie udało się zachować jego kopii jako „" + PathText(kept.copy) +
                    "”: " + FileErrorText(kept.error) + ".";
        }
    }
    prompter.ShowMessage(text, "Uwaga", MessageIcon::Exclamation);
}

}  // namespace kgl
