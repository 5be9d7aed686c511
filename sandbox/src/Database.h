#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SqlText.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kgl::sandbox {

// One SQLite connection. Not thread-safe by itself: the Exchange serialises all access.
// Failures throw std::runtime_error.
class Database {
public:
    // An empty path opens a private in-memory database.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed statements without parameters only (schema, transactions).
    void Execute(const SqlText& sql);
    int64_t LastInsertId() const;
    int Changes() const;

private:
    // Statements reach the connection only through their written SQL text.
    friend class Statement;

    sqlite3* db_ = nullptr;
};

// A prepared statement; values are always bound, never spliced into the SQL text.
class Statement {
public:
    Statement(Database& db, const SqlText& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1. Texts are bound as the raw bytes they hold.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t number);
    Statement& Bind(int index, int number) { return Bind(index, static_cast<int64_t>(number)); }

    // True while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Int(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
};

// Begins a transaction; rolls it back unless Commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace kgl::sandbox
