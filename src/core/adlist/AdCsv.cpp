#include "core/adlist/AdCsv.h"

#include <array>

#include "core/store/AdFields.h"
#include "core/store/Cp1250.h"
#include "core/store/LineBreaks.h"
#include "core/store/SafeText.h"
#include "core/store/StampText.h"

namespace kgl {

namespace {

// How a field becomes a cell.
enum class CsvCell : uint8_t {
    Number,  // decimal
    Text,    // Windows-1250 to UTF-8, remarks' "|BR|" as a line break inside the cell
    Stamp,   // "YYYY-MM-DD HH:MM"
    Kind,    // "Ładunek", "Pojazd"
    Read,    // "TAK", "NIE"
};

struct CsvColumn {
    std::string_view heading;  // UTF-8
    const RecordField* field;
    CsvCell cell;
};

consteval const RecordField* Field(std::string_view key) {
    return &FieldNamed(kAdFields, key);
}

// The ad as the ad dialog shows it, then what only the store knows. The service's counts
// num_of_z and num_of_r mean nothing the program could name, so they stay out.
constexpr std::array kCsvColumns = {
    CsvColumn{"Numer", Field("id"), CsvCell::Number},
    CsvColumn{"Ł/P", Field("pl"), CsvCell::Kind},
    CsvColumn{"Ważne od", Field("date_from"), CsvCell::Stamp},
    CsvColumn{"Ważne do", Field("date_to"), CsvCell::Stamp},
    CsvColumn{"Kraj od", Field("country_from"), CsvCell::Text},
    CsvColumn{"Województwo od", Field("state_from"), CsvCell::Text},
    CsvColumn{"Miasto od", Field("city_from"), CsvCell::Text},
    CsvColumn{"Kraj do", Field("country_to"), CsvCell::Text},
    CsvColumn{"Województwo do", Field("state_to"), CsvCell::Text},
    CsvColumn{"Miasto do", Field("city_to"), CsvCell::Text},
    CsvColumn{"Typ", Field("type"), CsvCell::Text},
    CsvColumn{"Nadwozie", Field("body"), CsvCell::Text},
    CsvColumn{"ADR", Field("adr"), CsvCell::Text},
    CsvColumn{"Tony", Field("tons"), CsvCell::Number},
    CsvColumn{"Długość", Field("length"), CsvCell::Number},
    CsvColumn{"Objętość", Field("capacity"), CsvCell::Number},
    CsvColumn{"Proponowana zapłata", Field("prize"), CsvCell::Text},
    CsvColumn{"Uwagi", Field("comment"), CsvCell::Text},
    CsvColumn{"Nazwa", Field("author_name"), CsvCell::Text},
    CsvColumn{"Telefon", Field("author_mobile"), CsvCell::Text},
    CsvColumn{"FAX", Field("author_fax"), CsvCell::Text},
    CsvColumn{"Adres", Field("author_street"), CsvCell::Text},
    CsvColumn{"Login", Field("login"), CsvCell::Text},
    CsvColumn{"Wizytówka", Field("card_id"), CsvCell::Number},
    CsvColumn{"OCP", Field("ocp"), CsvCell::Text},
    CsvColumn{"Dodane", Field("date_add"), CsvCell::Stamp},
    CsvColumn{"Pobrane", Field("date_download"), CsvCell::Stamp},
    CsvColumn{"Przeczytane", Field("read"), CsvCell::Read},
};

// Spreadsheets skip blanks and control characters before a formula's sign, and some take a
// cell that begins with a tab or a CR for one.
bool LooksLikeFormula(std::string_view text) {
    if (text.empty())
        return false;
    if (text.front() == '\t' || text.front() == '\r')
        return true;
    std::size_t first = 0;
    while (first < text.size() &&
           (static_cast<unsigned char>(text[first]) <= ' ' || text[first] == '\x7F'))
        ++first;
    return first < text.size() &&
           std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

std::string CellOf(const ADV& ad, const CsvColumn& column) {
    switch (column.cell) {
        case CsvCell::Number:
            return std::to_string(NumberOf(ad, *column.field));
        case CsvCell::Stamp:
            return StampDateTimeText(TextOf(ad, *column.field));
        case CsvCell::Kind:
            if (ad.pl == 'L')
                return "Ładunek";
            if (ad.pl == 'P')
                return "Pojazd";
            return Cp1250ToUtf8(TextOf(ad, *column.field));
        case CsvCell::Read:
            return ad.read == 1 ? "TAK" : ad.read == 0 ? "NIE" : std::to_string(ad.read);
        case CsvCell::Text:
            return Cp1250ToUtf8(ServiceBreaksToLineFeeds(TextOf(ad, *column.field)));
    }
    return {};
}

void AppendQuoted(std::string& out, std::string_view cell) {
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string AdCsvHeader() {
    std::string out(kCsvByteOrderMark);
    for (std::size_t i = 0; i < kCsvColumns.size(); ++i) {
        if (i > 0)
            out += ';';
        AppendQuoted(out, kCsvColumns[i].heading);
    }
    out += "\r\n";
    return out;
}

void AppendAdCsvRow(std::string& out, const ADV& ad) {
    for (std::size_t i = 0; i < kCsvColumns.size(); ++i) {
        if (i > 0)
            out += ';';
        std::string cell = CellOf(ad, kCsvColumns[i]);
        // Numbers stay numbers: "-5" tons is no formula.
        if (kCsvColumns[i].cell != CsvCell::Number) {
            cell = SafeText(cell, kSafeForDocuments);
            if (LooksLikeFormula(cell))
                cell.insert(0, 1, '\'');
        }
        AppendQuoted(out, cell);
    }
    out += "\r\n";
}

std::string AdsCsv(const AdStore& ads, std::span<const int> rows) {
    std::string out = AdCsvHeader();
    for (int index : rows)
        AppendAdCsvRow(out, ads[index]);
    return out;
}

}  // namespace kgl
