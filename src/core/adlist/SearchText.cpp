#include "core/adlist/SearchText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/store/Cp1250.h"

namespace kgl {

namespace {

// Windows-1250 letters with marks and the plain letter each is found by.
constexpr std::pair<std::string_view, char> kMarkedLetters[] = {
    {"\xA5\xB9\xC1\xC2\xC3\xC4\xE1\xE2\xE3\xE4", 'a'},  // Ą ą Á Â Ă Ä á â ă ä
    {"\xC6\xC7\xC8\xE6\xE7\xE8", 'c'},                  // Ć Ç Č ć ç č
    {"\xCF\xD0\xEF\xF0", 'd'},                          // Ď Đ ď đ
    {"\xC9\xCA\xCB\xCC\xE9\xEA\xEB\xEC", 'e'},          // É Ę Ë Ě é ę ë ě
    {"\xCD\xCE\xED\xEE", 'i'},                          // Í Î í î
    {"\xA3\xB3\xBC\xBE\xC5\xE5", 'l'},                  // Ł ł Ľ ľ Ĺ ĺ
    {"\xD1\xD2\xF1\xF2", 'n'},                          // Ń Ň ń ň
    {"\xD3\xD4\xD5\xD6\xF3\xF4\xF5\xF6", 'o'},          // Ó Ô Ő Ö ó ô ő ö
    {"\xC0\xD8\xE0\xF8", 'r'},                          // Ŕ Ř ŕ ř
    {"\x8A\x8C\x9A\x9C\xAA\xBA", 's'},                  // Š Ś š ś Ş ş
    {"\x8D\x9D\xDE\xFE", 't'},                          // Ť ť Ţ ţ
    {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'u'},          // Ů Ú Ű Ü ů ú ű ü
    {"\xDD\xFD", 'y'},                                  // Ý ý
    {"\x8E\x8F\x9E\x9F\xAF\xBF", 'z'},                  // Ž Ź ž ź Ż ż
};

constexpr std::array<char, 256> MakeFoldTable() {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[std::size_t(byte)] = static_cast<char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        table[std::size_t(byte)] = static_cast<char>(byte - 'A' + 'a');
    for (const auto& [marked, plain] : kMarkedLetters) {
        for (char byte : marked)
            table[static_cast<unsigned char>(byte)] = plain;
    }
    return table;
}

constexpr std::array<char, 256> kFoldTable = MakeFoldTable();

// A word never spans two fields: the index separates them by line feeds.
constexpr const char* kSeparators = " \t\r\n";

}  // namespace

char FoldSearchByte(char byte) {
    return kFoldTable[static_cast<unsigned char>(byte)];
}

void FoldSearchText(std::string_view text, std::string& out) {
    for (char byte : text)
        out.push_back(FoldSearchByte(byte));
}

SearchWords::SearchWords(std::string_view utf8Text) {
    std::string folded;
    FoldSearchText(Utf8ToCp1250(utf8Text), folded);
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t start = folded.find_first_not_of(kSeparators, at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(folded.find_first_of(kSeparators, start), folded.size());
        words_.push_back(folded.substr(start, end - start));
        at = end;
    }
}

bool SearchWords::Narrows(const SearchWords& before) const {
    for (const std::string& earlier : before.words_) {
        bool inside = false;
        for (const std::string& word : words_)
            inside = inside || word.find(earlier) != std::string::npos;
        if (!inside)
            return false;
    }
    return true;
}

}  // namespace kgl
