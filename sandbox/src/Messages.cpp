/*
 * Stores messages and reads those sent to one account through prepared SQL statements; an empty
 * `since` stamp means no lower bound. Counting and visiting share the same filter, so a count
 * matches what a visit delivers.
 */
#include "Messages.h"

#include "Database.h"

namespace kgl::sandbox {

int64_t InsertMessage(Database& db, int64_t fromId, int64_t toId, std::string_view title,
                      std::string_view text, const std::string& writeDate) {
    Statement insert(db,
                     "INSERT INTO messages(from_id, to_id, title, text, write_date) "
                     "VALUES(?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, fromId).Bind(2, toId).Bind(3, title).Bind(4, text).Bind(5, writeDate).Run();
    // The id of the row just inserted, read on the same connection.
    return db.LastInsertId();
}

int64_t CountMessagesAfter(Database& db, int64_t toId, const std::string& since) {
    Statement count(db,
                    "SELECT COUNT(*) FROM messages WHERE to_id = ?1 "
                    "AND (?2 = '' OR write_date > ?2)");
    count.Bind(1, toId).Bind(2, since);
    count.Step();
    return count.Int(0);
}

void ForEachMessageAfter(Database& db, int64_t toId, const std::string& since,
                         const std::function<void(const Message&)>& visit) {
    Statement select(db,
                     "SELECT m.id, m.title, m.text, f.login, t.login, m.write_date "
                     "FROM messages m JOIN accounts f ON f.id = m.from_id "
                     "JOIN accounts t ON t.id = m.to_id "
                     "WHERE m.to_id = ?1 AND (?2 = '' OR m.write_date > ?2) ORDER BY m.id");
    select.Bind(1, toId).Bind(2, since);
    while (select.Step()) {
        visit(Message{select.Int(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                      select.Text(5)});
    }
}

}  // namespace kgl::sandbox
