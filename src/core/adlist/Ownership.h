#pragma once

#include <string_view>

#include "core/store/Adv.h"

namespace kgl {

// Three different tests of "the user's own ad" are in use, each where its users expect it.
// The first two compare bytes exactly.

// The "Moje" column and the sort by it: the user's login occurs within the ad's login.
bool IsMarkedOwn(const ADV& ad, std::string_view login);
bool IsMarkedOwn(std::string_view adLogin, std::string_view login);

// The "Moje ogłoszenia" view mode: the ad's login occurs within the user's login, so an ad
// without a login is listed there too.
bool IsListedAsMine(const ADV& ad, std::string_view login);
bool IsListedAsMine(std::string_view adLogin, std::string_view login);

// Editing and deleting: the logins are equal ignoring the case of ASCII letters.
bool IsOwnAdForActions(const ADV& ad, std::string_view login);

}  // namespace kgl
