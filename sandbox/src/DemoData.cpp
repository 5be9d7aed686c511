/*
 * Holds the fixed UTF-8 tables of the demo data and hands them out as spans over static arrays, so
 * callers may keep the spans for the whole run. Each table's size is spelled in its std::array
 * type and must equal its entry count; fewer entries would leave null pointers that the span still
 * exposes. The regions and countries used here are spelled as in the built-in ComboValues lists.
 */
#include "DemoData.h"

#include <array>

namespace kgl::sandbox {
namespace {

// Every region here appears in the built-in states list, so ads built from these towns use values
// the client's lists can select.
constexpr std::array<Town, 40> kPolishTowns = {{
    {"Warszawa", "mazowieckie"},
    {"Kraków", "małopolskie"},
    {"Łódź", "łódzkie"},
    {"Wrocław", "dolnośląskie"},
    {"Poznań", "wielkopolskie"},
    {"Gdańsk", "pomorskie"},
    {"Szczecin", "zachodniopomorskie"},
    {"Bydgoszcz", "kujawsko-pomorskie"},
    {"Lublin", "lubelskie"},
    {"Białystok", "podlaskie"},
    {"Katowice", "śląskie"},
    {"Gdynia", "pomorskie"},
    {"Częstochowa", "śląskie"},
    {"Radom", "mazowieckie"},
    {"Toruń", "kujawsko-pomorskie"},
    {"Sosnowiec", "śląskie"},
    {"Kielce", "świętokrzyskie"},
    {"Rzeszów", "podkarpackie"},
    {"Gliwice", "śląskie"},
    {"Zabrze", "śląskie"},
    {"Olsztyn", "warmińsko-mazurskie"},
    {"Bielsko-Biała", "śląskie"},
    {"Bytom", "śląskie"},
    {"Zielona Góra", "lubuskie"},
    {"Rybnik", "śląskie"},
    {"Opole", "opolskie"},
    {"Gorzów Wielkopolski", "lubuskie"},
    {"Elbląg", "warmińsko-mazurskie"},
    {"Płock", "mazowieckie"},
    {"Wałbrzych", "dolnośląskie"},
    {"Włocławek", "kujawsko-pomorskie"},
    {"Tarnów", "małopolskie"},
    {"Koszalin", "zachodniopomorskie"},
    {"Kalisz", "wielkopolskie"},
    {"Legnica", "dolnośląskie"},
    {"Grudziądz", "kujawsko-pomorskie"},
    {"Słupsk", "pomorskie"},
    {"Jaworzno", "śląskie"},
    {"Nowy Sącz", "małopolskie"},
    {"Piotrków Trybunalski", "łódzkie"},
}};

// The region field holds the country, each one among the built-in countries; Polska is not used
// here.
constexpr std::array<Town, 12> kTownsAbroad = {{
    {"Berlin", "Niemcy"},
    {"Hamburg", "Niemcy"},
    {"Monachium", "Niemcy"},
    {"Praga", "Czechy"},
    {"Brno", "Czechy"},
    {"Bratysława", "Słowacja"},
    {"Wilno", "Litwa"},
    {"Rotterdam", "Holandia"},
    {"Antwerpia", "Belgia"},
    {"Wiedeń", "Austria"},
    {"Lyon", "Francja"},
    {"Mediolan", "Włochy"},
}};

// Fields follow the DemoCompany order: login, both names, contact, street, zipcode, city, state,
// phone, mobile. Each city is also in kPolishTowns and each state in the built-in states list.
constexpr std::array<DemoCompany, 6> kCompanies = {{
    {"translodz", "Trans-Łódź Przewozy Krajowe i Międzynarodowe Sp. z o.o.", "Trans-Łódź",
     "Marek Wiśniewski", "ul. Rokicińska 152", "92-412", "Łódź", "łódzkie", "42 678 12 40",
     "601 234 567"},
    {"baltcargo", "Balt-Cargo Spedycja S.A.", "Balt-Cargo", "Anna Kowalczyk",
     "ul. Kwiatkowskiego 18", "81-157", "Gdynia", "pomorskie", "58 620 41 00", "502 118 903"},
    {"slaskexpres", "Śląsk-Expres Transport Ciężarowy", "Śląsk-Expres", "Grzegorz Nowak",
     "ul. Konnej Straży 7", "40-861", "Katowice", "śląskie", "32 255 73 19", "698 440 211"},
    {"mazurtrans", "Mazur-Trans Jan Zieliński", "Mazur-Trans", "Jan Zieliński", "ul. Lubelska 43",
     "10-409", "Olsztyn", "warmińsko-mazurskie", "89 533 90 12", "511 707 334"},
    {"wielkopolskalog", "Wielkopolska Logistyka Sp. j.", "WLP Logistyka", "Katarzyna Lewandowska",
     "ul. Głogowska 255", "60-104", "Poznań", "wielkopolskie", "61 865 22 70", "607 982 145"},
    {"podkarpacietir", "Podkarpacie-TIR Sp. z o.o.", "Podkarpacie-TIR", "Piotr Dąbrowski",
     "al. Rejtana 53", "35-326", "Rzeszów", "podkarpackie", "17 852 64 30", "723 519 068"},
}};

// "|BR|" separates lines within a comment; the final empty entry gives ads without a comment.
constexpr std::array<const char*, 10> kComments = {
    "Załadunek od 7:00, rozładunek do 15:00.",
    "Towar na paletach EUR, 33 miejsca.|BR|Możliwy doładunek.",
    "Płatność przelewem 30 dni od otrzymania dokumentów.",
    "Wymagane pasy i narożniki.|BR|Proszę o kontakt telefoniczny.",
    "Stała współpraca dla rzetelnego przewoźnika.",
    "Chłodnia +2/+6 °C, termograf wymagany.",
    "Kierowca z doświadczeniem w ruchu międzynarodowym.|BR|Dokumenty CMR na miejscu.",
    "Ładunek drobnicowy, 12 palet, waga do 8 t.",
    "Wolne auto od jutra rana, szukam ładunku powrotnego.",
    "",
};

// Prices are free text in mixed forms, matching the prize column that ReadAd reads as text.
constexpr std::array<const char*, 8> kPrizes = {
    "1800 zł",       "2 400 PLN + VAT", "do uzgodnienia", "0,95 EUR/km",
    "3100 zł netto", "950 EUR",         "4,20 zł/km",     "wg stawki giełdowej",
};

// Several bodies span more than one line through "|BR|", the others are one line.
constexpr std::array<DemoMessage, 6> kMessages = {{
    {"Zapytanie o ładunek", "Dzień dobry,|BR|czy ładunek jest jeszcze aktualny?|BR|Pozdrawiam"},
    {"Oferta transportu", "Mamy wolną naczepę na jutro.|BR|Proszę o kontakt."},
    {"Potwierdzenie zlecenia", "Potwierdzam przyjęcie zlecenia na jutro, załadunek o 8:00."},
    {"Stawka", "Czy możemy rozmawiać o stawce 2100 zł?"},
    {"Dokumenty", "Proszę przesłać skan CMR i fakturę na adres biura."},
    {"Nowa trasa", "Uruchamiamy stałe połączenie Poznań – Berlin, zapraszamy do współpracy."},
}};

}  // namespace

// Converting the std::array gives a span of its full fixed length, 40 here.
std::span<const Town> PolishTowns() {
    return kPolishTowns;
}
std::span<const Town> TownsAbroad() {
    return kTownsAbroad;
}
std::span<const DemoCompany> DemoCompanies() {
    return kCompanies;
}
std::span<const char* const> DemoComments() {
    return kComments;
}
std::span<const char* const> DemoPrizes() {
    return kPrizes;
}
std::span<const DemoMessage> DemoMessages() {
    return kMessages;
}

}  // namespace kgl::sandbox
