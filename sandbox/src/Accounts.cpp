/*
 * Keeps the accounts of the sandbox database: creation with a hashed password and fresh client and
 * card numbers, lookups by login, client id or card, a listing and the password check. Every read
 * shares one column list and one row reader, so kAccountColumns and ReadAccount must change
 * together. The functions take no lock themselves.
 */
#include "Accounts.h"

#include "Database.h"
#include "PasswordHash.h"

namespace kgl::sandbox {
namespace {

// Ends with a space so a WHERE or ORDER BY clause can be appended directly; ReadAccount reads
// these columns as indexes 0 to 4.
constexpr SqlText kAccountColumns = "SELECT id, login, blocked, client_id, card_id FROM accounts ";

Account ReadAccount(const Statement& row) {
    Account account;
    account.id = row.Int(0);
    account.login = row.Text(1);
    account.blocked = row.Int(2) != 0;
    account.clientId = row.Int(3);
    account.cardId = row.Int(4);
    return account;
}

// The clause must use ?1, the one parameter bound; only the first matching row is read.
std::optional<Account> FindOne(Database& db, const SqlText& where, auto value) {
    Statement select(db, kAccountColumns + where);
    select.Bind(1, value);
    if (!select.Step()) {
        return std::nullopt;
    }
    return ReadAccount(select);
}

bool Taken(Database& db, const SqlText& column, int64_t value) {
    Statement select(db, SqlText("SELECT 1 FROM accounts WHERE ") + column + " = ?1");
    select.Bind(1, value);
    return select.Step();
}

}  // namespace

Account CreateAccount(Database& db, std::string_view login, std::string_view password,
                      bool blocked) {
    const PasswordHash stored = HashNewPassword(password);
    // Client ids travel without a password (the poll), so they must not be guessable.
    int64_t clientId = 0;
    // Draws nine-digit ids until one is unused; the range holds 900 million values, so a retry is
    // rare.
    do {
        clientId = RandomNumber(100000000, 999999999);
    } while (Taken(db, "client_id", clientId));
    // Card numbers count up: the first account gets 101, since COALESCE turns the NULL maximum of
    // an empty table into 100.
    Statement nextCard(db, "SELECT COALESCE(MAX(card_id), 100) + 1 FROM accounts");
    nextCard.Step();
    const int64_t cardId = nextCard.Int(0);

    Statement insert(db,
                     "INSERT INTO accounts(login, salt, hash, blocked, client_id, card_id) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, login)
        .Bind(2, stored.salt)
        .Bind(3, stored.hash)
        .Bind(4, blocked ? 1 : 0)
        .Bind(5, clientId)
        .Bind(6, cardId)
        .Run();
    return Account{db.LastInsertId(), std::string(login), blocked, clientId, cardId};
}

std::optional<Account> FindAccountByLogin(Database& db, std::string_view login) {
    return FindOne(db, "WHERE login = ?1", login);
}

std::optional<Account> FindAccountByClientId(Database& db, int64_t clientId) {
    return FindOne(db, "WHERE client_id = ?1", clientId);
}

std::optional<Account> FindAccountByCard(Database& db, int64_t cardId) {
    return FindOne(db, "WHERE card_id = ?1", cardId);
}

std::vector<Account> ListAccounts(Database& db) {
    Statement select(db, kAccountColumns + "ORDER BY id");
    std::vector<Account> accounts;
    while (select.Step()) {
        accounts.push_back(ReadAccount(select));
    }
    return accounts;
}

Authentication Authenticate(Database& db, std::string_view login, std::string_view password) {
    Statement select(db,
                     "SELECT id, login, blocked, client_id, card_id, salt, hash FROM accounts "
                     "WHERE login = ?1");
    select.Bind(1, login);
    if (!select.Step()) {
        return {};
    }
    // Salt and hash are columns 5 and 6 after the shared five, so ReadAccount below still finds
    // its fields at 0 to 4.
    const PasswordHash stored{select.Text(5), select.Text(6)};
    if (!VerifyPassword(password, stored)) {
        return {};
    }
    Authentication auth;
    auth.account = ReadAccount(select);
    auth.result = auth.account.blocked ? LoginResult::kBlocked : LoginResult::kOk;
    return auth;
}

}  // namespace kgl::sandbox
