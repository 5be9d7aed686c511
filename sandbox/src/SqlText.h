#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kgl::sandbox {

// The text of an SQL statement, made only of pieces written in the program: a piece is taken at
// compile time, so no value from a request can become part of a statement. Values are bound.
class SqlText {
public:
    consteval SqlText(const char* piece) : pieces_{{piece}}, count_(1) {}

    // Both texts are written pieces alone, so their join is too.
    constexpr SqlText operator+(const SqlText& more) const {
        if (count_ + more.count_ > kMaxPieces) {
            throw std::length_error("SQL: zbyt wiele części");
        }
        SqlText joined = *this;
        for (std::size_t i = 0; i < more.count_; ++i) {
            joined.pieces_[joined.count_++] = more.pieces_[i];
        }
        return joined;
    }

    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < count_; ++i) {
            text += pieces_[i];
        }
        return text;
    }

private:
    static constexpr std::size_t kMaxPieces = 6;
    std::array<const char*, kMaxPieces> pieces_{};
    std::size_t count_ = 0;
};

}  // namespace kgl::sandbox
