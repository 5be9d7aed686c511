/*
 * Sorts a data directory into one problem class, testing in order: no name, nothing at the path, a
 * status that could not be read, not a directory, and a listing that cannot be opened; the text
 * function turns each class into its Polish sentence.
 */
#include "core/app/DataDirectoryCheck.h"
#include "core/store/PathText.h"

#include <system_error>

namespace kgl {

DataDirectoryProblem CheckDataDirectory(const std::filesystem::path& dir) {
    if (dir.empty())
        return DataDirectoryProblem::NotFound;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(dir, error);
    // Tested before the error code, because a path that does not exist also sets the error and
    // must read as Missing, not NoAccess.
    if (status.type() == std::filesystem::file_type::not_found)
        return DataDirectoryProblem::Missing;
    if (error)
        return DataDirectoryProblem::NoAccess;
    if (status.type() != std::filesystem::file_type::directory)
        return DataDirectoryProblem::NotADirectory;
    // Opening a listing is the test of read access; the iterator is not used beyond that.
    const std::filesystem::directory_iterator listing(dir, error);
    return error ? DataDirectoryProblem::NoAccess : DataDirectoryProblem::None;
}

std::string DataDirectoryProblemText(DataDirectoryProblem problem,
                                     const std::filesystem::path& dir) {
    switch (problem) {
        case DataDirectoryProblem::None:
            return {};
        case DataDirectoryProblem::NotFound:
            return "Nie znaleziono katalogu danych.";
        case DataDirectoryProblem::Missing:
            return "Katalog danych nie istnieje: " + PathText(dir);
        case DataDirectoryProblem::NotADirectory:
            return "Katalog danych jest plikiem, a nie katalogiem: " + PathText(dir);
        case DataDirectoryProblem::NoAccess:
            return "Brak dostępu do katalogu danych: " + PathText(dir);
    }
    return {};
}

}  // namespace kgl
