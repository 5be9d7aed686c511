/*
 * Handles a message submission under the exchange lock: authorizes the writer, finds the recipient
 * by login, then stores the topic and text cut to the client's record widths, stamped with the
 * exchange's next change stamp.
 */
#include "Accounts.h"
#include "Exchange.h"
#include "Messages.h"
#include "ScriptAuth.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {

// The recipient's key is spelt "reciver", as the client sends it.
std::string MsgScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    Database& db = exchange.db();
    const Authorization auth = AuthorizeWriter(db, query);
    if (!auth.account) {
        return auth.refusal;
    }
    const auto recipient = FindAccountByLogin(db, query.Get("reciver"));
    // An unknown recipient login stores nothing and replies with the error word.
    if (!recipient) {
        return reply::kError;
    }
    InsertMessage(db, auth.account->id, recipient->id,
                  StoredText(query.Get("topic"), width::kTitle),
                  StoredText(query.Get("text"), width::kMessageText), exchange.NextChangeStamp());
    return reply::kOk;
}

}  // namespace kgl::sandbox
