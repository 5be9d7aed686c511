/*
 * Supplies the four choice lists, either parsed from a sectioned text file whose lines are kept as
 * raw bytes, or from built-in UTF-8 words converted by Utf8ToCp1250, so both sources yield
 * Windows-1250 text. LoadComboValues falls back to BuiltInComboValues when the file cannot be
 * opened or leaves any list empty.
 */
#include "ComboValues.h"

#include <array>
#include <fstream>

#include "core/store/Cp1250.h"

namespace kgl::sandbox {
namespace {

std::vector<std::string> ToCp1250(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* text : utf8) {
        out.push_back(Utf8ToCp1250(text));
    }
    return out;
}

}  // namespace

ComboValues BuiltInComboValues() {
    ComboValues values;
    values.countries = ToCp1250({"Polska", "Niemcy", "Czechy", "Słowacja", "Litwa", "Francja",
                                 "Holandia", "Belgia", "Austria", "Włochy"});
    values.states = ToCp1250({"dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie",
                              "łódzkie", "małopolskie", "mazowieckie", "opolskie", "podkarpackie",
                              "podlaskie", "pomorskie", "śląskie", "świętokrzyskie",
                              "warmińsko-mazurskie", "wielkopolskie", "zachodniopomorskie"});
    values.types = ToCp1250({"Bus", "Solówka", "Zestaw", "Naczepa", "Tandem"});
    values.bodies = ToCp1250({"Plandeka", "Firanka", "Izoterma", "Chłodnia", "Wywrotka", "Cysterna",
                              "Kontener", "Skrzynia"});
    return values;
}

ComboValues LoadComboValues(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return BuiltInComboValues();
    }
    ComboValues values;
    const std::array<std::pair<const char*, std::vector<std::string>*>, 4> sections = {{
        {"[country]", &values.countries},
        {"[state]", &values.states},
        {"[type]", &values.types},
        {"[body]", &values.bodies},
    }};
    std::vector<std::string>* current = nullptr;
    std::string line;
    while (std::getline(file, line)) {
        // Drops a trailing carriage return so files with CRLF line ends give the same entries.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        bool head = false;
        // A line counts as a heading when it contains a section name anywhere; with no break, a
        // line holding two names switches to the later one in this array, and the heading line
        // itself is never added.
        for (const auto& [name, list] : sections) {
            if (line.find(name) != std::string::npos) {
                current = list;
                head = true;
            }
        }
        // Lines before the first heading have no list yet and are dropped.
        if (!head && current != nullptr && !line.empty()) {
            current->push_back(line);
        }
    }
    // One empty list discards everything read, so a file with only a [country] section gives the
    // built-in lists.
    if (values.countries.empty() || values.states.empty() || values.types.empty() ||
        values.bodies.empty()) {
        return BuiltInComboValues();
    }
    return values;
}

std::string DefaultComboPath() {
    return SANDBOX_DEFAULT_COMBO;
}

}  // namespace kgl::sandbox
