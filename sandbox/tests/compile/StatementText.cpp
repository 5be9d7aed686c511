// Compiled (never linked) by the sandbox's tests: a statement written in the program compiles;
// one whose SQL takes a value known only at run time must not.
#include <string>

#include "Database.h"

namespace kgl::sandbox {

void FindLogin(Database& db, const std::string& login) {
#if defined(SPLICED_VALUE)
    Statement select(db, ("SELECT id FROM accounts WHERE login = '" + login + "'").c_str());
#elif defined(JOINED_VALUE)
    Statement select(db, SqlText("SELECT id FROM accounts WHERE login = ") + login.c_str());
#else
    Statement select(db, SqlText("SELECT id FROM accounts ") + "WHERE login = ?1");
    select.Bind(1, login);
#endif
    select.Step();
}

}  // namespace kgl::sandbox
