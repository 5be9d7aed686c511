/*
 * Wraps the SQLite C API: Database owns one connection, Statement prepares SQL on that
 * connection's handle, binds, steps and reads columns, and Transaction brackets work in BEGIN and
 * COMMIT or ROLLBACK. Failing calls throw std::runtime_error carrying SQLite's message. A
 * Statement keeps the raw handle, so its Database must outlive it.
 */
#include "Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace kgl::sandbox {
namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "brak bazy"));
}

}  // namespace

Database::Database(const std::string& path) {
    const std::string name = path.empty() ? ":memory:" : path;
    if (sqlite3_open_v2(name.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle even when it fails, so it is read for the message and
        // closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "brak pamięci";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("Nie można otworzyć bazy " + name + ": " + message);
    }
    // Waits up to 5000 ms on a locked database before a call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // SQLite sets foreign key enforcement per connection, so it is enabled on each open.
    Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Execute(const SqlText& sql) {
    if (sqlite3_exec(db_, sql.Text().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db_, "SQL");
    }
}

int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

Statement::Statement(Database& db, const SqlText& sql) : db_(db.db_) {
    if (sqlite3_prepare_v2(db_, sql.Text().c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
        Fail(db_, "prepare");
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after Bind.
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, int64_t number) {
    if (sqlite3_bind_int64(stmt_, index, number) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        Fail(db_, "step");
    }
    return false;
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    // Reading as a blob returns the stored bytes unconverted; a NULL value gives a null pointer
    // and so an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string{};
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.Execute("BEGIN");
}

Transaction::~Transaction() {
    // Runs when Commit was not reached or COMMIT threw; errors are swallowed because a destructor
    // must not throw.
    if (!done_) {
        try {
            db_.Execute("ROLLBACK");
        } catch (const std::exception&) {
            // Nothing more can be done; the connection stays usable.
        }
    }
}

void Transaction::Commit() {
    db_.Execute("COMMIT");
    done_ = true;
}

}  // namespace kgl::sandbox
