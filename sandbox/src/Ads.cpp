/*
 * Reads and writes rows of the ads table through prepared Statements, turning them into Ad records
 * or, joined with the author's account and company, into PublishedAd records. Every whole-ad query
 * selects kAdColumns first, so ReadAd takes columns 0 to 23 by position. Published queries append
 * kAuthorColumns, whose six values ReadPublishedAd reads from column 24 on. InsertAd and ReplaceAd
 * share BindEditableFields for parameters 1 to 20, then bind their own extras. Both changed-after
 * queries use kChangedAfter.
 */
#include "Ads.h"

#include "Database.h"

namespace kgl::sandbox {
namespace {

// Column list shared by every query that reads whole ads; ReadAd follows its order.
constexpr SqlText kAdColumns =
    "a.id, a.account_id, a.pl, a.date_from, a.date_to, a.country_from, a.country_to, "
    "a.city_from, a.city_to, a.type, a.length, a.capacity, a.tons, a.body, a.adr, a.ocp, "
    "a.date_add, a.prize, a.num_of_z, a.num_of_r, a.comment, a.state_from, a.state_to, a.changed";
// Must equal the number of names in kAdColumns; ReadPublishedAd finds the first author column at
// this index, so adding a column without raising this shifts every author field.
constexpr int kAdColumnCount = 24;

// The author's login, card and contact, after the ad's own columns.
constexpr SqlText kAuthorColumns =
    ", u.login, u.card_id, COALESCE(NULLIF(c.shortname, ''), c.fullname, u.login), "
    "TRIM(COALESCE(c.street, '') || ', ' || COALESCE(c.zipcode, '') || ' ' || "
    "COALESCE(c.city, ''), ', '), COALESCE(c.fax, ''), "
    "COALESCE(NULLIF(c.mobile, ''), c.phone, '') "
    "FROM ads a JOIN accounts u ON u.id = a.account_id "
    "LEFT JOIN companies c ON c.account_id = a.account_id ";

Ad ReadAd(const Statement& row) {
    Ad ad;
    ad.id = row.Int(0);
    ad.accountId = row.Int(1);
    const std::string pl = row.Text(2);
    // An empty pl column reads as 'L'; otherwise only the first byte is kept, so a stored "PX"
    // reads as 'P'.
    ad.pl = pl.empty() ? 'L' : pl[0];
    ad.date_from = row.Text(3);
    ad.date_to = row.Text(4);
    ad.country_from = row.Text(5);
    ad.country_to = row.Text(6);
    ad.city_from = row.Text(7);
    ad.city_to = row.Text(8);
    ad.type = row.Text(9);
    ad.length = static_cast<int32_t>(row.Int(10));
    ad.capacity = static_cast<int32_t>(row.Int(11));
    ad.tons = static_cast<int32_t>(row.Int(12));
    ad.body = row.Text(13);
    ad.adr = row.Text(14);
    ad.ocp = row.Text(15);
    ad.date_add = row.Text(16);
    ad.prize = row.Text(17);
    ad.num_of_z = static_cast<int32_t>(row.Int(18));
    ad.num_of_r = static_cast<int32_t>(row.Int(19));
    ad.comment = row.Text(20);
    ad.state_from = row.Text(21);
    ad.state_to = row.Text(22);
    ad.changed = row.Text(23);
    return ad;
}

// The name falls back from shortname to fullname to login, and the mobile from mobile to phone to
// empty. The LEFT JOIN keeps ads whose author has no companies row; then the address pieces give
// ",  ", which TRIM with ', ' reduces to an empty text.
PublishedAd ReadPublishedAd(const Statement& row) {
    PublishedAd published;
    published.ad = ReadAd(row);
    published.login = row.Text(kAdColumnCount);
    published.cardId = row.Int(kAdColumnCount + 1);
    published.author_name = row.Text(kAdColumnCount + 2);
    published.author_street = row.Text(kAdColumnCount + 3);
    published.author_fax = row.Text(kAdColumnCount + 4);
    published.author_mobile = row.Text(kAdColumnCount + 5);
    return published;
}

// Binds the fields an author sets, as parameters 1 to 20.
void BindEditableFields(Statement& statement, const Ad& ad) {
    // The numbers must match the column order of both SQL texts using this; num_of_r is left out,
    // so InsertAd binds it as 21 and ReplaceAd never changes it.
    statement.Bind(1, std::string(1, ad.pl))
        .Bind(2, ad.date_from)
        .Bind(3, ad.date_to)
        .Bind(4, ad.country_from)
        .Bind(5, ad.country_to)
        .Bind(6, ad.city_from)
        .Bind(7, ad.city_to)
        .Bind(8, ad.type)
        .Bind(9, ad.length)
        .Bind(10, ad.capacity)
        .Bind(11, ad.tons)
        .Bind(12, ad.body)
        .Bind(13, ad.adr)
        .Bind(14, ad.prize)
        .Bind(15, ad.comment)
        .Bind(16, ad.state_from)
        .Bind(17, ad.state_to)
        .Bind(18, ad.changed)
        .Bind(19, ad.ocp)
        .Bind(20, ad.num_of_z);
}

// Parameter 1 is the since stamp and 2 is today; an empty since makes the OR true, so only the
// date_to test filters.
constexpr SqlText kChangedAfter = "WHERE a.date_to >= ?2 AND (?1 = '' OR a.changed > ?1) ";

}  // namespace

int64_t InsertAd(Database& db, const Ad& ad) {
    Statement insert(db,
                     "INSERT INTO ads(pl, date_from, date_to, country_from, country_to, "
                     "city_from, city_to, type, length, capacity, tons, body, adr, prize, "
                     "comment, state_from, state_to, changed, ocp, num_of_z, num_of_r, "
                     "account_id, date_add) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                     "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)");
    BindEditableFields(insert, ad);
    insert.Bind(21, ad.num_of_r).Bind(22, ad.accountId).Bind(23, ad.date_add).Run();
    // Read right after Run on the same connection, so it is this insert's row id.
    return db.LastInsertId();
}

void ReplaceAd(Database& db, const Ad& ad) {
    Statement update(db,
                     "UPDATE ads SET pl = ?1, date_from = ?2, date_to = ?3, country_from = ?4, "
                     "country_to = ?5, city_from = ?6, city_to = ?7, type = ?8, length = ?9, "
                     "capacity = ?10, tons = ?11, body = ?12, adr = ?13, prize = ?14, "
                     "comment = ?15, state_from = ?16, state_to = ?17, changed = ?18, "
                     "ocp = ?19, num_of_z = ?20 WHERE id = ?21");
    BindEditableFields(update, ad);
    update.Bind(21, ad.id).Run();
}

void DeleteAd(Database& db, int64_t id) {
    Statement remove(db, "DELETE FROM ads WHERE id = ?1");
    remove.Bind(1, id).Run();
}

std::optional<Ad> FindAd(Database& db, int64_t id) {
    // No join here, so the ad is found even without an account or company row.
    Statement select(db, SqlText("SELECT ") + kAdColumns + " FROM ads a WHERE a.id = ?1");
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return ReadAd(select);
}

int64_t CountAdsChangedAfter(Database& db, const std::string& since, const std::string& today) {
    Statement count(db, SqlText("SELECT COUNT(*) FROM ads a ") + kChangedAfter);
    count.Bind(1, since).Bind(2, today);
    // COUNT(*) always yields one row, so the Step result is not checked.
    count.Step();
    return count.Int(0);
}

void ForEachAdChangedAfter(Database& db, const std::string& since, const std::string& today,
                           const std::function<void(const PublishedAd&)>& visit) {
    Statement select(
        db, SqlText("SELECT ") + kAdColumns + kAuthorColumns + kChangedAfter + "ORDER BY a.id");
    select.Bind(1, since).Bind(2, today);
    while (select.Step()) {
        visit(ReadPublishedAd(select));
    }
}

std::optional<PublishedAd> FindPublishedAd(Database& db, int64_t id) {
    // kAuthorColumns ends with its FROM and JOIN clauses and a space, so the WHERE is appended
    // directly.
    Statement select(db, SqlText("SELECT ") + kAdColumns + kAuthorColumns + "WHERE a.id = ?1");
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return ReadPublishedAd(select);
}

}  // namespace kgl::sandbox
