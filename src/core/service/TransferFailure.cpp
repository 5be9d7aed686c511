/*
 * Turns a transport's failure into the Polish text the user reads, with the transport's own
 * numeric code in parentheses at the end. CauseText gives each cause a fixed sentence.
 * DescribeFailure adds the HTTP status only for HttpStatus failures. DescribeLocalWriteFailure
 * joins the disk-write sentence with the file's own error description before the code.
 */
#include "core/service/TransferFailure.h"

namespace kgl {
namespace {

const char* CauseText(FailureCause cause) {
    switch (cause) {
        case FailureCause::CannotConnect:
            return "Nie można połączyć się z serwerem";
        case FailureCause::NameNotFound:
            return "Nie znaleziono serwera o tej nazwie";
        case FailureCause::TimedOut:
            return "Serwer nie odpowiedział w wyznaczonym czasie";
        case FailureCause::DownloadTooLong:
            return "Pobieranie danych z serwera trwało zbyt długo i zostało przerwane";
        case FailureCause::ReplyCut:
            return "Połączenie zostało przerwane przed końcem odpowiedzi serwera";
        case FailureCause::HttpStatus:
            return "Serwer odpowiedział błędem HTTP";
        case FailureCause::SecureConnection:
            return "Nie udało się nawiązać bezpiecznego połączenia z serwerem";
        case FailureCause::TooManyRedirects:
            return "Serwer przekierował zapytanie zbyt wiele razy";
        case FailureCause::InsecureRedirect:
            return "Serwer przekierował połączenie szyfrowane na nieszyfrowane; odmówiono";
        case FailureCause::AmbiguousRedirect:
            return "Serwer przekierował zapytanie pod kilka adresów naraz; odmówiono";
        case FailureCause::BadAddress:
            return "Nieprawidłowy adres serwera";
        case FailureCause::TooLarge:
            return "Odpowiedź serwera jest za duża";
        case FailureCause::UnreadableEncoding:
            return "Odpowiedź serwera jest zakodowana w nieznany sposób lub uszkodzona";
        case FailureCause::LocalWrite:
            return "Nie można zapisać pobranych danych na dysku";
        // Other breaks out of the switch to the general connection-error text. So does any value
        // outside the listed causes.
        case FailureCause::Other:
            break;
    }
    return "Błąd połączenia z serwerem";
}

}  // namespace

std::string DescribeFailure(long code, FailureCause cause, long httpStatus) {
    std::string text = CauseText(cause);
    // The status is ignored for every other cause. For example, DescribeFailure(7,
    // FailureCause::CannotConnect, 404) gives "Nie można połączyć się z serwerem (7)".
    if (cause == FailureCause::HttpStatus)
        text += " " + std::to_string(httpStatus);
    // The code is always appended, even when it is 0.
    return text + " (" + std::to_string(code) + ")";
}

std::string DescribeLocalWriteFailure(long code, const std::filesystem::path& file,
                                      FileError error) {
    // The file's error goes between the cause and the code, after an en dash.
    return std::string(CauseText(FailureCause::LocalWrite)) + " – " +
           DescribeFileError(file, error) + " (" + std::to_string(code) + ")";
}

}  // namespace kgl
