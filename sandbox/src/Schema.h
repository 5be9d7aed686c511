#pragma once

#include <string>

namespace kgl::sandbox {

class Database;

// Creates the tables when they are missing (a database file may be reused across runs).
void CreateSchema(Database& db);

// Small named values that outlive a run (the last stamps handed out).
std::string ReadSetting(Database& db, const std::string& name);
void WriteSetting(Database& db, const std::string& name, const std::string& value);

}  // namespace kgl::sandbox
