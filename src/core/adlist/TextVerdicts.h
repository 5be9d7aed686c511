#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/store/TextDictionary.h"

namespace kgl {

// A test of one field's text, taken once per distinct text of the store's dictionary and then
// looked up by the text's number: a scan of the store then reads its keys, never its records.
// For one scan: the dictionary must not change while it is in use.
class TextVerdicts {
public:
    TextVerdicts(const TextDictionary& dictionary, std::function<bool(std::string_view)> test)
        : dictionary_(dictionary),
          test_(std::move(test)),
          verdicts_(dictionary.size(), kUndecided) {}

    bool operator()(uint32_t id) {
        int8_t& verdict = verdicts_[id];
        if (verdict == kUndecided)
            verdict = test_(dictionary_.Text(id)) ? 1 : 0;
        return verdict != 0;
    }

private:
    static constexpr int8_t kUndecided = -1;

    const TextDictionary& dictionary_;
    std::function<bool(std::string_view)> test_;
    std::vector<int8_t> verdicts_;
};

}  // namespace kgl
