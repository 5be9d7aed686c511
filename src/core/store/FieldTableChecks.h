#pragma once

#include <cstddef>
#include <string_view>

// Compile-time checks every record's field table takes, whatever its rows hold: no key twice, and
// as many rows as the record has members, so a member added without its row does not compile.

namespace kgl {

namespace detail {

// Converts to any member's type, so that `Record{AnyMember{}, ...}` tells how many members the
// aggregate `Record` takes.
struct AnyMember {
    template <class T>
    constexpr operator T() const;  // never defined: used only where nothing is evaluated
};

template <class Record, class... Members>
consteval std::size_t MemberCountFrom() {
    if constexpr (requires { Record{Members{}..., AnyMember{}}; })
        return MemberCountFrom<Record, Members..., AnyMember>();
    else
        return sizeof...(Members);
}

}  // namespace detail

// How many members the aggregate `Record` has (its members are neither arrays nor aggregates,
// whose braces could be left out).
template <class Record>
consteval std::size_t MemberCount() {
    return detail::MemberCountFrom<Record>();
}

// Whether no two rows of a table (any range of rows with a `key`) share a key.
template <class Table>
consteval bool KeysUnique(const Table& table) {
    std::size_t i = 0;
    for (const auto& row : table) {
        std::size_t j = 0;
        for (const auto& other : table) {
            if (j++ < i && std::string_view(row.key) == std::string_view(other.key))
                return false;
        }
        ++i;
    }
    return true;
}

}  // namespace kgl
