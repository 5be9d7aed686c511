#include "Accounts.h"
#include "Companies.h"
#include "Exchange.h"
#include "RecordWriter.h"
#include "ScriptAuth.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {

// Anyone may read a profile (it is what the exchange shows on business cards).
std::string CompanyScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    Database& db = exchange.db();
    const auto account = FindAccountByLogin(db, query.Get("login"));
    const auto company = account ? FindCompany(db, account->id) : std::nullopt;
    if (!company) {
        return "error=1\n";
    }
    std::string out;
    AppendCompanyLines(out, *company, account->cardId);
    return out;
}

// Only the keys present in the query change; a missing profile is created.
std::string EditCompanyScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    Database& db = exchange.db();
    const Authorization auth = AuthorizeWriter(db, query);
    if (!auth.account) {
        return auth.refusal;
    }
    Company company = FindCompany(db, auth.account->id).value_or(Company{});
    for (const CompanyField& field : kCompanyFields) {
        if (query.Has(field.key)) {
            company.Set(field.key, StoredText(query.Get(field.key), width::kCompanyField));
        }
    }
    SaveCompany(db, auth.account->id, company);
    return reply::kOk;
}

}  // namespace kgl::sandbox
