/*
 * Runs a background thread that adds one generated ad from a random author other than "demo" after
 * each period, and on every third added ad also sends a message to "demo". The constructor creates
 * the demo accounts under the exchange lock before starting the thread. The destructor sets
 * stopping_ under mutex_, wakes the thread and joins it.
 */
#include "NewsGenerator.h"

#include "Accounts.h"
#include "Ads.h"
#include "Exchange.h"
#include "Messages.h"
#include "Seeder.h"

namespace kgl::sandbox {

NewsGenerator::NewsGenerator(Exchange& exchange, AdFactory factory, std::chrono::seconds period)
    : exchange_(exchange), factory_(std::move(factory)), period_(period) {
    {
        const auto lock = exchange_.Lock();
        EnsureDemoAccounts(exchange_);
    }
    thread_ = std::thread([this] { Run(); });
}

NewsGenerator::~NewsGenerator() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NewsGenerator::Run() {
    std::unique_lock lock(mutex_);
    // wait_for returns false on timeout, which runs a round, and true once stopping_ is set;
    // mutex_ is released during MakeNews so the destructor can set the flag without waiting on a
    // round.
    while (!wake_.wait_for(lock, period_, [this] { return stopping_; })) {
        lock.unlock();
        MakeNews();
        lock.lock();
    }
}

void NewsGenerator::MakeNews() {
    const auto lock = exchange_.Lock();
    Database& db = exchange_.db();
    const std::vector<Account> authors = OtherAuthors(exchange_);
    const auto demo = FindAccountByLogin(db, "demo");
    if (authors.empty() || !demo) {
        return;
    }
    const Account& author = authors[static_cast<std::size_t>(
        factory_.Uniform(0, static_cast<int64_t>(authors.size()) - 1))];
    const std::string today = exchange_.TodayMidnight();
    Ad ad;
    // Retries until date_to is not earlier than today's midnight stamp, so the new ad is not
    // already expired by that comparison.
    do {
        ad = factory_.MakeAd(author.id, StampClock::LocalCivilNow());
    } while (ad.date_to < today);
    ad.changed = exchange_.NextChangeStamp();
    InsertAd(db, ad);
    // round_ counts only the rounds that reached an insert, because early returns skip it;
    // messages follow the 3rd, 6th, and so on.
    if (++round_ % 3 == 0) {
        const auto [title, text] = factory_.MakeMessage();
        InsertMessage(db, author.id, demo->id, title, text, exchange_.NextChangeStamp());
    }
}

}  // namespace kgl::sandbox
