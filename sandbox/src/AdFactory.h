#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ComboValues.h"
#include "Records.h"

namespace kgl::sandbox {

// Realistic demo ads and messages: real towns, the client's dictionary values, validity around
// the given day. Not thread-safe; each user keeps its own.
class AdFactory {
public:
    AdFactory(ComboValues combo, uint32_t seed);

    // An ad of `accountId` (id, changed and date_add are the caller's); `nowCivil` is the local
    // civil time in seconds. About one ad in twenty has already expired.
    Ad MakeAd(int64_t accountId, int64_t nowCivil);
    // Title and text of a message, Windows-1250, line breaks as "|BR|".
    std::pair<std::string, std::string> MakeMessage();

    int64_t Uniform(int64_t low, int64_t high);

private:
    // The dictionary entry that names `utf8` (ignoring letter case), or the name itself.
    std::string DictionaryValue(const std::vector<std::string>& entries, const char* utf8) const;
    template <typename T>
    const T& Pick(const T* items, std::size_t count) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int64_t>(count) - 1))];
    }

    ComboValues combo_;
    std::mt19937 rng_;
};

}  // namespace kgl::sandbox
