/*
 * Fills a database with demo accounts, their company profiles, ads and messages.
 * EnsureDemoAccounts creates each missing fixed login and each DemoCompanies carrier inside one
 * transaction. SeedDemoData calls it first, then adds ads and messages only when both of those
 * tables are empty, so a rerun on the same file keeps what is there. All ads and messages of one
 * seeding share a single change stamp taken from the exchange. OtherAuthors gives the unblocked
 * accounts other than "demo", to which most ads and one message are attributed.
 */
#include "Seeder.h"

#include "Accounts.h"
#include "AdFactory.h"
#include "Ads.h"
#include "Companies.h"
#include "Database.h"
#include "DemoData.h"
#include "Exchange.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "core/store/Cp1250.h"

namespace kgl::sandbox {
namespace {

// A fixed login of kDemoLogins. EnsureDemoAccounts gives it a password equal to the login.
struct DemoLogin {
    const char* login;
    bool blocked;
    DemoCompany company;
};

const DemoLogin kDemoLogins[] = {
    {"demo",
     false,
     {"demo", "Demo-Trans Przewozy Sp. z o.o.", "Demo-Trans", "Tomasz Kamiński",
      "ul. Grochowska 306", "03-840", "Warszawa", "mazowieckie", "22 810 45 67", "600 100 200"}},
    {"spedytor",
     false,
     {"spedytor", "Spedytor Polska Sp. z o.o.", "Spedytor", "Agnieszka Wójcik", "ul. Półłanki 64",
      "30-740", "Kraków", "małopolskie", "12 653 11 80", "604 555 210"}},
    {"blokada",
     true,
     {"blokada", "Zablokowane Konto Testowe", "Blokada", "Adam Zając", "ul. Długa 1", "00-238",
      "Warszawa", "mazowieckie", "22 111 22 33", "500 000 001"}},
};

// Converts the demo company's UTF-8 texts to Windows-1250 before storing them. The email and www
// values are built from the login without conversion, and fax repeats the phone number. The NIP is
// "5" followed by a random nine-digit number, ten digits in all.
Company ProfileOf(const DemoCompany& demo) {
    Company company;
    company.Set("fullname", Utf8ToCp1250(demo.fullname));
    company.Set("shortname", Utf8ToCp1250(demo.shortname));
    company.Set("contact", Utf8ToCp1250(demo.contact));
    company.Set("phone", Utf8ToCp1250(demo.phone));
    company.Set("country", Utf8ToCp1250("Polska"));
    company.Set("state", Utf8ToCp1250(demo.state));
    company.Set("mobile", Utf8ToCp1250(demo.mobile));
    company.Set("zipcode", Utf8ToCp1250(demo.zipcode));
    company.Set("fax", Utf8ToCp1250(demo.phone));
    company.Set("city", Utf8ToCp1250(demo.city));
    company.Set("email", std::string("biuro@") + demo.login + ".example.pl");
    company.Set("street", Utf8ToCp1250(demo.street));
    company.Set("www", std::string("http://www.") + demo.login + ".example.pl");
    company.Set("nip", "5" + std::to_string(RandomNumber(100000000, 999999999)));
    return company;
}

void EnsureAccount(Database& db, const char* login, const std::string& password, bool blocked,
                   const DemoCompany& demo) {
    // An existing login is left as it is, profile included, so a rerun never overwrites its
    // password, blocked flag or company data.
    if (FindAccountByLogin(db, login)) {
        return;
    }
    const Account account = CreateAccount(db, login, password, blocked);
    SaveCompany(db, account.id, ProfileOf(demo));
}

int64_t AccountId(Database& db, const char* login) {
    const auto account = FindAccountByLogin(db, login);
    // 0 stands for a login that is not found.
    return account ? account->id : 0;
}

bool HoldsAdsOrMessages(Database& db) {
    // A single row, non-zero when either table holds at least one row.
    Statement any(db, "SELECT EXISTS(SELECT 1 FROM ads) OR EXISTS(SELECT 1 FROM messages)");
    return any.Step() && any.Int(0) != 0;
}

}  // namespace

void EnsureDemoAccounts(Exchange& exchange) {
    Database& db = exchange.db();
    Transaction transaction(db);
    // The fixed demo accounts get their login as their password.
    for (const DemoLogin& demo : kDemoLogins) {
        EnsureAccount(db, demo.login, demo.login, demo.blocked, demo.company);
    }
    for (const DemoCompany& company : DemoCompanies()) {
        // A password nobody knows: these accounts only publish demo ads.
        EnsureAccount(db, company.login, RandomBytes(24), false, company);
    }
    transaction.Commit();
}

std::vector<Account> OtherAuthors(Exchange& exchange) {
    std::vector<Account> authors;
    for (Account& account : ListAccounts(exchange.db())) {
        // Only blocked accounts and "demo" are left out; "spedytor" and the DemoCompanies carriers
        // stay.
        if (!account.blocked && account.login != "demo") {
            authors.push_back(std::move(account));
        }
    }
    return authors;
}

SeedOutcome SeedDemoData(Exchange& exchange, int adCount, AdFactory& factory) {
    EnsureDemoAccounts(exchange);
    Database& db = exchange.db();
    // By this point the accounts have been ensured, even when seeding ads and messages is skipped.
    if (HoldsAdsOrMessages(db)) {
        return SeedOutcome::AlreadyHoldsData;
    }
    const int64_t demoId = AccountId(db, "demo");
    const int64_t spedytorId = AccountId(db, "spedytor");
    const std::vector<Account> others = OtherAuthors(exchange);

    Transaction transaction(db);
    // One stamp for the whole batch, taken inside the transaction, so every seeded ad and message
    // is newer than any download issued before it.
    const std::string stamp = exchange.NextChangeStamp();
    const int64_t now = StampClock::LocalCivilNow();
    // With adCount 20, the demo account authors i = 0, 8 and 16, which is three ads. Each other ad
    // goes to an author picked by an index between 0 and others.size() - 1.
    for (int i = 0; i < adCount; ++i) {
        // Every eighth ad is the demo account's own, so the client has some to show as "Moje".
        const int64_t author = i % 8 == 0 ? demoId
                                          : others[static_cast<std::size_t>(factory.Uniform(
                                                       0, static_cast<int64_t>(others.size()) - 1))]
                                                .id;
        Ad ad = factory.MakeAd(author, now);
        ad.changed = stamp;
        InsertAd(db, ad);
    }
    // Four letters: three reach demo (twice from spedytor, once from the last other author), and
    // demo writes one to spedytor.
    const std::pair<int64_t, int64_t> letters[] = {{spedytorId, demoId},
                                                   {demoId, spedytorId},
                                                   {others.back().id, demoId},
                                                   {spedytorId, demoId}};
    for (const auto& [from, to] : letters) {
        const auto [title, text] = factory.MakeMessage();
        InsertMessage(db, from, to, title, text, stamp);
    }
    transaction.Commit();
    return SeedOutcome::Seeded;
}

}  // namespace kgl::sandbox
