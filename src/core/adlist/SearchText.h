#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kgl {

// Windows-1250 text as the quick search compares it: lower case, and the letters of Polish and
// the other Central European languages without their marks ("Łódź" and "LODZ" are both "lodz").
// One byte stays one byte, so a folded text keeps its length.
char FoldSearchByte(char byte);
void FoldSearchText(std::string_view text, std::string& out);

// The words typed into the search field, UTF-8, folded; spaces separate them.
class SearchWords {
public:
    explicit SearchWords(std::string_view utf8Text);

    bool empty() const { return words_.empty(); }
    const std::vector<std::string>& words() const { return words_; }
    // True when every ad these words find is among those `before` found: each earlier word
    // occurs inside one of these. Typing on narrows the previous result instead of scanning all.
    bool Narrows(const SearchWords& before) const;

private:
    std::vector<std::string> words_;
};

}  // namespace kgl
