#pragma once

#include <vector>

#include "Records.h"

namespace kgl::sandbox {

class AdFactory;
class Exchange;

// The demo accounts: "demo" and "spedytor" (passwords equal to the logins), the blocked
// "blokada" (password "blokada"), and a few carriers nobody can log in as. Each has a company
// profile. Accounts that exist already are kept. Call with the exchange locked.
void EnsureDemoAccounts(Exchange& exchange);

enum class SeedOutcome { Seeded, AlreadyHoldsData };

// Accounts, a few messages between them and `adCount` ads, some of them of "demo". The ads and
// messages go only into an exchange that holds none yet, so starting again on the same database
// file does not add them twice; the accounts are ensured either way. Call with the exchange locked.
[[nodiscard]] SeedOutcome SeedDemoData(Exchange& exchange, int adCount, AdFactory& factory);

// The accounts that news may come from: every one but "demo" and blocked ones.
std::vector<Account> OtherAuthors(Exchange& exchange);

}  // namespace kgl::sandbox
