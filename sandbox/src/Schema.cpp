/*
 * Builds the SQLite tables the exchange keeps (accounts, their company profiles, ads, messages and
 * a name/value settings table) and reads and writes single settings. Every CREATE uses IF NOT
 * EXISTS, so running CreateSchema on a file that already has the tables changes nothing.
 * ReadSetting and WriteSetting use prepared statements with bound values and need the settings
 * table to exist first.
 */
#include "Schema.h"

#include "Database.h"

namespace kgl::sandbox {

void CreateSchema(Database& db) {
    // All statements go in one text to Execute. Logins are unique regardless of ASCII letter case,
    // so "Demo" and "demo" cannot both exist. Client and card ids are unique per account, ads are
    // indexed by their change stamp, and messages by recipient and then write date.
    db.Execute(R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    login TEXT NOT NULL UNIQUE COLLATE NOCASE,
    salt BLOB NOT NULL,
    hash BLOB NOT NULL,
    blocked INTEGER NOT NULL DEFAULT 0,
    client_id INTEGER NOT NULL UNIQUE,
    card_id INTEGER NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS companies (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    fullname TEXT NOT NULL DEFAULT '', shortname TEXT NOT NULL DEFAULT '',
    contact TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT '',
    mobile TEXT NOT NULL DEFAULT '', zipcode TEXT NOT NULL DEFAULT '',
    fax TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '', street TEXT NOT NULL DEFAULT '',
    www TEXT NOT NULL DEFAULT '', nip TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS ads (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    pl TEXT NOT NULL,
    date_from TEXT NOT NULL, date_to TEXT NOT NULL,
    country_from TEXT NOT NULL, country_to TEXT NOT NULL,
    city_from TEXT NOT NULL, city_to TEXT NOT NULL,
    type TEXT NOT NULL, length INTEGER NOT NULL, capacity INTEGER NOT NULL, tons INTEGER NOT NULL,
    body TEXT NOT NULL, adr TEXT NOT NULL, ocp TEXT NOT NULL, date_add TEXT NOT NULL,
    prize TEXT NOT NULL, num_of_z INTEGER NOT NULL, num_of_r INTEGER NOT NULL,
    comment TEXT NOT NULL, state_from TEXT NOT NULL, state_to TEXT NOT NULL,
    changed TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS ads_changed ON ads(changed);
CREATE TABLE IF NOT EXISTS messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    from_id INTEGER NOT NULL REFERENCES accounts(id),
    to_id INTEGER NOT NULL REFERENCES accounts(id),
    title TEXT NOT NULL, text TEXT NOT NULL,
    write_date TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS messages_to ON messages(to_id, write_date);
CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql");
}

std::string ReadSetting(Database& db, const std::string& name) {
    Statement select(db, "SELECT value FROM settings WHERE name = ?1");
    select.Bind(1, name);
    // An unknown name gives an empty string, the same as a stored empty value. Only the first row
    // is read; name is the primary key, so there is at most one.
    return select.Step() ? select.Text(0) : std::string{};
}

void WriteSetting(Database& db, const std::string& name, const std::string& value) {
    Statement upsert(db,
                     "INSERT INTO settings(name, value) VALUES(?1, ?2) "
                     "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    // Inserts the pair, or replaces the value when the name already exists, so repeated writes of
    // a name keep one row holding the latest value.
    upsert.Bind(1, name).Bind(2, value).Run();
}

}  // namespace kgl::sandbox
