/*
 * Loads and saves an account's companies row, with the Company fields array mapped by position:
 * element i is column i of the SELECT and parameter i + 2 of the upsert, so both column lists must
 * keep the array's order.
 */
#include "Companies.h"

#include "Database.h"

namespace kgl::sandbox {

std::optional<Company> FindCompany(Database& db, int64_t accountId) {
    Statement select(db,
                     "SELECT fullname, shortname, contact, phone, country, state, mobile, "
                     "zipcode, fax, city, email, street, www, nip FROM companies "
                     "WHERE account_id = ?1");
    select.Bind(1, accountId);
    if (!select.Step()) {
        return std::nullopt;
    }
    Company company;
    for (std::size_t i = 0; i < company.fields.size(); ++i) {
        company.fields[i] = select.Text(static_cast<int>(i));
    }
    return company;
}

void SaveCompany(Database& db, int64_t accountId, const Company& company) {
    // INSERT OR REPLACE swaps a conflicting row for a new one rather than updating it in place.
    Statement upsert(db,
                     "INSERT OR REPLACE INTO companies(account_id, fullname, shortname, "
                     "contact, phone, country, state, mobile, zipcode, fax, city, email, street, "
                     "www, nip) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                     "?14, ?15)");
    upsert.Bind(1, accountId);
    for (std::size_t i = 0; i < company.fields.size(); ++i) {
        upsert.Bind(static_cast<int>(i) + 2, company.fields[i]);
    }
    upsert.Run();
}

}  // namespace kgl::sandbox
