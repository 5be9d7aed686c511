#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/store/FieldTableChecks.h"
#include "core/store/KeyValue.h"

namespace kgl {

// How a field of a fixed-size record is converted from and to its key=value line.
enum class FieldKind : uint8_t {
    Number,  // 32-bit signed, decimal
    Letter,  // one byte: the first of the value
    Text,    // NUL-terminated bytes, cut at the field's width minus one
};

// One field of a fixed-size record (ADV, KGL_MSG): the key it is read and written under, where
// it lies in the record and how many bytes it takes there (a text's NUL included).
struct RecordField {
    const char* key;
    FieldKind kind;
    uint16_t offset;
    uint16_t width;
};

// A record's fields in the order one file or query takes them.
template <std::size_t N>
using FieldOrder = std::array<const RecordField*, N>;

// The field of `table` named `key`; a key the table lacks does not compile.
template <std::size_t N>
consteval const RecordField& FieldNamed(const RecordField (&table)[N], std::string_view key) {
    for (const RecordField& field : table) {
        if (key == field.key)
            return field;
    }
    throw "the table has no field of that key";
}

template <std::size_t N>
using FieldKeys = std::array<std::string_view, N>;

// The fields of `table` named by `keys`, in that order; a key the table lacks does not compile.
template <std::size_t TableSize, std::size_t N>
consteval FieldOrder<N> OrderOf(const RecordField (&table)[TableSize], const FieldKeys<N>& keys) {
    FieldOrder<N> order{};
    for (std::size_t i = 0; i < N; ++i) {
        // A flag, not a null test: the sanitizers' builds cannot compare a table's address with
        // null while compiling.
        bool found = false;
        for (const RecordField& field : table) {
            if (keys[i] == field.key) {
                order[i] = &field;
                found = true;
            }
        }
        if (!found)
            throw "a key of the order list names no field of the table";
    }
    return order;
}

// The field of an order list named `key`; a key the list lacks does not compile.
template <std::size_t N>
consteval const RecordField* FieldIn(const FieldOrder<N>& order, std::string_view key) {
    for (const RecordField* field : order) {
        if (key == field->key)
            return field;
    }
    throw "the order list has no field of that key";
}

// A table's fields in the table's own order.
template <std::size_t N>
constexpr FieldOrder<N> AllOf(const RecordField (&table)[N]) {
    FieldOrder<N> order{};
    for (std::size_t i = 0; i < N; ++i)
        order[i] = &table[i];
    return order;
}

// An order list with the fields named by `keys` moved, in that order, to its front (`toFront`) or
// its end; a key the list lacks does not compile.
template <std::size_t N, std::size_t M>
consteval FieldOrder<N> Moved(const FieldOrder<N>& order, const FieldKeys<M>& keys, bool toFront) {
    FieldOrder<N> moved{};
    std::size_t next = toFront ? M : 0;
    for (const RecordField* field : order) {
        bool named = false;
        for (std::string_view key : keys)
            named = named || key == field->key;
        if (!named) {
            if (next == (toFront ? N : N - M))
                throw "a key names no field of the order list";
            moved[next++] = field;
        }
    }
    for (std::size_t i = 0; i < M; ++i)
        moved[(toFront ? 0 : N - M) + i] = FieldIn(order, keys[i]);
    return moved;
}

// An order list less the field named `key`.
template <std::size_t N>
consteval FieldOrder<N - 1> Without(const FieldOrder<N>& order, std::string_view key) {
    FieldOrder<N - 1> rest{};
    std::size_t kept = 0;
    for (const RecordField* field : order) {
        if (key == field->key)
            continue;
        if (kept == N - 1)
            throw "the order list has no field of that key";
        rest[kept++] = field;
    }
    return rest;
}

// Whether a table in the record's order names all of a record of `size` bytes: each kind has its
// width, no two fields overlap, and nothing but alignment padding lies between them.
template <std::size_t N>
consteval bool DescribesWholeRecord(const RecordField (&table)[N], std::size_t size) {
    std::size_t end = 0;
    for (const RecordField& field : table) {
        const bool widthFits = field.kind == FieldKind::Number   ? field.width == sizeof(int32_t)
                               : field.kind == FieldKind::Letter ? field.width == 1
                                                                 : field.width >= 2;
        if (!widthFits || field.offset < end || field.offset - end >= alignof(int32_t))
            return false;
        end = field.offset + field.width;
    }
    return end <= size && size - end < alignof(int32_t);
}

// Whether an order list names every field of the table exactly once.
template <std::size_t TableSize, std::size_t N>
consteval bool NamesEachFieldOnce(const FieldOrder<N>& order,
                                  const RecordField (&table)[TableSize]) {
    for (const RecordField& field : table) {
        std::size_t times = 0;
        for (const RecordField* named : order)
            times += named == &field ? 1 : 0;
        if (times != 1)
            return false;
    }
    return N == TableSize;
}

// Whether the record rule can reach every name of a match order by its whole key: no name occurs
// inside an earlier one.
template <std::size_t N>
consteval bool EachNameReachable(const FieldOrder<N>& order) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (std::string_view(order[earlier]->key).find(order[i]->key) != std::string_view::npos)
                return false;
        }
    }
    return true;
}

// The keys of an order list followed by the record's end key, as the record rule matches them.
template <std::size_t N>
constexpr std::array<const char*, N + 1> MatchNames(const FieldOrder<N>& order,
                                                    const char* endKey) {
    std::array<const char*, N + 1> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = order[i]->key;
    names[N] = endKey;
    return names;
}

// The record's bytes at a field; records are plain structs, so a field is its offset and width.
template <class Record>
char* FieldBytes(Record& record, const RecordField& field) {
    return reinterpret_cast<char*>(&record) + field.offset;
}
template <class Record>
const char* FieldBytes(const Record& record, const RecordField& field) {
    return reinterpret_cast<const char*>(&record) + field.offset;
}

template <class Record>
int32_t NumberOf(const Record& record, const RecordField& field) {
    int32_t number;
    std::memcpy(&number, FieldBytes(record, field), sizeof number);
    return number;
}

// A text field up to its NUL, never beyond its width.
template <class Record>
std::string_view TextOf(const Record& record, const RecordField& field) {
    const char* bytes = FieldBytes(record, field);
    return std::string_view(bytes, strnlen(bytes, field.width));
}

// Converts a line's value into the field `Order[I]`, with its kind, place and width known when
// compiled.
template <class Record, const auto& Order, std::size_t I>
void StoreValueAt(Record& record, std::string_view value) {
    constexpr const RecordField& field = *Order[I];
    char* bytes = FieldBytes(record, field);
    if constexpr (field.kind == FieldKind::Number) {
        const int32_t number = ToInt(value);
        std::memcpy(bytes, &number, sizeof number);
    } else if constexpr (field.kind == FieldKind::Letter) {
        *bytes = value.empty() ? '\0' : value.front();
    } else {
        // As CopyField, cut at the width, but without its search for a NUL: the line reader has
        // already cut every line at its first NUL.
        const std::size_t size = value.size() < field.width - 1u ? value.size() : field.width - 1u;
        if (size > 0)  // an empty value may have no bytes at all
            std::memcpy(bytes, value.data(), size);
        bytes[size] = '\0';
    }
}

// Converts a line's value into the field at `index` of the order list `Order`: a reader's hot
// path, one call through a table of the fields' conversions, each compiled with its constants.
template <const auto& Order, class Record>
void StoreValueOf(Record& record, std::size_t index, std::string_view value) {
    using Store = void (*)(Record&, std::string_view);
    static constexpr auto kStores = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Store, sizeof...(I)>{&StoreValueAt<Record, Order, I>...};
    }
    (std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(Order)>>>{});
    if (index < kStores.size())
        kStores[index](record, value);
}

// The most bytes the line of a field takes: key, "=", the widest value (a text without its NUL
// fills its whole width), a line feed.
constexpr std::size_t MostLineBytes(const RecordField& field) {
    constexpr std::size_t kWidestNumber = 11;  // "-2147483648"
    const std::size_t value = field.kind == FieldKind::Number   ? kWidestNumber
                              : field.kind == FieldKind::Letter ? 1
                                                                : field.width;
    return std::string_view(field.key).size() + 2 + value;
}

inline constexpr std::string_view kRecordEndLine = "koniec=1\n";

// The most bytes the lines of a record in the order list `Order` take, its end line included.
template <const auto& Order>
consteval std::size_t MostRecordBytes() {
    std::size_t bytes = kRecordEndLine.size();
    for (const RecordField* field : Order)
        bytes += MostLineBytes(*field);
    return bytes;
}

// Writes the line of the field `Order[I]`, "key=value\n", at `out`; returns the end.
template <class Record, const auto& Order, std::size_t I>
char* WriteFieldAt(char* out, const Record& record) {
    constexpr const RecordField& field = *Order[I];
    constexpr std::string_view key = field.key;
    std::memcpy(out, key.data(), key.size());
    out += key.size();
    *out++ = '=';
    if constexpr (field.kind == FieldKind::Number) {
        out = std::to_chars(out, out + 11, NumberOf(record, field)).ptr;
    } else if constexpr (field.kind == FieldKind::Letter) {
        // A missing letter is written as an empty value, which reads back as the same NUL.
        const char letter = *FieldBytes(record, field);
        if (letter != '\0')
            *out++ = letter;
    } else {
        const std::string_view text = TextOf(record, field);
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    }
    *out++ = '\n';
    return out;
}

// Writes every field of the order list `Order`, then the record's end line "koniec=1", at `out`,
// which has room for MostRecordBytes<Order>(); returns the end of what was written.
template <const auto& Order, class Record>
char* WriteRecord(char* out, const Record& record) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((out = WriteFieldAt<Record, Order, I>(out, record)), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(Order)>>>{});
    std::memcpy(out, kRecordEndLine.data(), kRecordEndLine.size());
    return out + kRecordEndLine.size();
}

// Appends the record's lines, as WriteRecord writes them.
template <const auto& Order, class Record>
void AppendRecord(std::string& out, const Record& record) {
    const std::size_t start = out.size();
    out.resize(start + MostRecordBytes<Order>());
    char* const begin = out.data() + start;
    out.resize(start + static_cast<std::size_t>(WriteRecord<Order>(begin, record) - begin));
}

}  // namespace kgl
