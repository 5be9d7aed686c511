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

// Accounts, a few messages between them and `adCount` ads, some of them of "demo".
// Call with the exchange locked.
void SeedDemoData(Exchange& exchange, int adCount, AdFactory& factory);

// The accounts that news may come from: every one but "demo" and blocked ones.
std::vector<Account> OtherAuthors(Exchange& exchange);

}  // namespace kgl::sandbox
