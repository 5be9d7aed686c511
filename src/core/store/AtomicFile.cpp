/*
 * Writes whole files through a staged temporary file beside them, and clears the temporaries that
 * interrupted saves left in a directory.
 */
#include "core/store/AtomicFile.h"

#include <system_error>

#include "core/store/StagedFile.h"

namespace kgl {

bool IsAtomicTempFile(const std::filesystem::path& file) {
    const std::filesystem::path marker(kAtomicTempMarker);
    // The marker counts anywhere in the file name, not only at a fixed position.
    return file.filename().native().find(marker.native()) !=
           std::filesystem::path::string_type::npos;
}

FileError WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    StagedFile staged(file);
    // A failed write is remembered: Commit reports it and leaves the file as it was.
    staged.Write(bytes.data(), bytes.size());
    return staged.Commit();
}

void RemoveUnfinishedSaves(const std::filesystem::path& dir) {
    std::error_code error;
    // A failure to open or advance the directory ends the loop without a report. Only regular
    // files are removed, and a failed removal is ignored.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (IsStagedFileTemporary(it->path()) && it->is_regular_file(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace kgl
