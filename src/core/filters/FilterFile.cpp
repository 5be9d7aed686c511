/*
 * Reads and writes filters.dat. EncodeFilters emits the magic, a count and each filter's fields in
 * kFilterFields order. ReadFilters walks the same table through FieldReader, which tracks the
 * bytes left so that no claimed length can exceed the file. LoadFilters reads at most one byte
 * past the size limit into memory and parses that copy. SaveFilters writes the encoded bytes
 * through WriteFileAtomically.
 */
#include "core/filters/FilterFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>

#include "core/filters/FilterFields.h"
#include "core/store/AtomicFile.h"
#include "core/store/FileOpen.h"

namespace kgl {

namespace {

constexpr std::string_view kMagic = "KFLT";

// Thousands of times what the filter manager ever saves; a file longer than that is damaged.
constexpr std::size_t kLargestFiltersFile = 64 * 1024 * 1024;

// Reads the file's fields and knows how many bytes are left, so that no length
// a file claims can make it allocate more than the file holds.
class FieldReader {
public:
    // Measures the bytes left by seeking to the end and back. If either tellg fails (-1),
    // remaining_ becomes 0 and every later read fails. For example, start 0 and end 10 give 10.
    explicit FieldReader(std::istream& in) : in_(in) {
        std::streampos start = in_.tellg();
        in_.seekg(0, std::ios::end);
        std::streampos end = in_.tellg();
        in_.seekg(start);
        remaining_ = (start >= 0 && end >= start) ? static_cast<std::uint64_t>(end - start) : 0;
    }

    bool Bytes(char* dst, std::size_t count) {
        if (count > remaining_)
            return false;
        if (!in_.read(dst, static_cast<std::streamsize>(count)))
            return false;
        remaining_ -= count;
        return true;
    }

    std::optional<int32_t> Int() {
        std::array<unsigned char, 4> b{};
        if (!Bytes(reinterpret_cast<char*>(b.data()), b.size()))
            return std::nullopt;
        // Little-endian: bytes 02 01 00 00 give 258, and FF FF FF FF give 0xFFFFFFFF, which
        // becomes -1. The top byte is widened to uint32 before its shift so that the shift into
        // the sign bit stays unsigned.
        uint32_t value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return static_cast<int32_t>(value);
    }

    bool Flag(bool& flag) {
        char byte = 0;
        if (!Bytes(&byte, 1))
            return false;
        flag = byte != 0;
        return true;
    }

    bool Text(std::string& text) {
        std::optional<int32_t> length = Int();
        if (!length)
            return false;
        // A zero or negative length reads as empty text and consumes only its four length bytes.
        if (*length <= 0) {
            text.clear();
            return true;
        }
        auto size = static_cast<std::size_t>(*length);
        // Checked before resize so that a huge claimed length fails without allocating.
        if (size > remaining_)
            return false;
        text.resize(size);
        return Bytes(text.data(), size);
    }

    std::uint64_t remaining() const { return remaining_; }

    bool Bound(int32_t& bound) {
        std::optional<int32_t> value = Int();
        if (value)
            bound = *value;
        return value.has_value();
    }

private:
    std::istream& in_;
    std::uint64_t remaining_ = 0;
};

// Reads in the same table order EncodeFilters writes: a row with a text member reads text, one
// with a bound reads an int, and any other row reads a flag byte. It stops at the first failure,
// leaving f partly filled for the caller to drop.
bool ReadRecord(FieldReader& r, FILTER& f) {
    for (const FilterField& field : kFilterFields) {
        const bool read = field.text != nullptr    ? r.Text(f.*field.text)
                          : field.bound != nullptr ? r.Bound(f.*field.bound)
                                                   : r.Flag(f.*field.flag);
        if (!read)
            return false;
    }
    return true;
}

void PutInt(std::string& out, int32_t value) {
    // Writes the low byte first, mirroring FieldReader::Int; 258 becomes 02 01 00 00.
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(bits >> shift));
}

void PutText(std::string& out, const std::string& text) {
    PutInt(out, static_cast<int32_t>(text.size()));
    out += text;
}

void PutFlag(std::string& out, bool flag) {
    out.push_back(flag ? 1 : 0);
}

}  // namespace

FiltersRead ReadFilters(std::istream& in, std::vector<FILTER>& filters) {
    FieldReader reader(in);
    std::array<char, 4> magic{};
    if (!reader.Bytes(magic.data(), magic.size()) ||
        std::string_view(magic.data(), magic.size()) != kMagic) {
        return FiltersRead::NotFilters;
    }
    // Cleared only after the magic matched, so NotFilters leaves the caller's list untouched,
    // while Damaged keeps the records read whole before the break.
    filters.clear();
    std::optional<int32_t> count = reader.Int();
    if (!count)
        return FiltersRead::Damaged;
    // A record cut short by the end of the file is dropped with everything after
    // it.
    for (int32_t i = 0; i < *count; ++i) {
        FILTER filter;
        if (!ReadRecord(reader, filter))
            return FiltersRead::Damaged;
        filters.push_back(std::move(filter));
    }
    // No writer puts anything after the records: what is there was counted out of them.
    return reader.remaining() == 0 ? FiltersRead::Whole : FiltersRead::Damaged;
}

std::string EncodeFilters(const std::vector<FILTER>& filters) {
    std::string out(kMagic);
    PutInt(out, static_cast<int32_t>(filters.size()));
    for (const FILTER& f : filters) {
        for (const FilterField& field : kFilterFields) {
            if (field.text != nullptr)
                PutText(out, f.*field.text);
            else if (field.bound != nullptr)
                PutInt(out, f.*field.bound);
            else
                PutFlag(out, f.*field.flag);
        }
    }
    return out;
}

std::optional<std::string> ReadFiltersFile(const std::filesystem::path& dataDir) {
    // The extra byte lets a file that exceeds the limit read as longer than any accepted file.
    return ReadFileStart(dataDir / kFiltersFileName, kLargestFiltersFile + 1);
}

FiltersRead LoadFilters(const std::filesystem::path& dataDir, std::vector<FILTER>& filters) {
    const std::optional<std::string> bytes = ReadFiltersFile(dataDir);
    // ReadFilters is not reached, so the caller's list stays as it was.
    if (!bytes)
        return FiltersRead::Missing;
    std::istringstream in(*bytes);
    return ReadFilters(in, filters);
}

FileError SaveFilters(const std::filesystem::path& dataDir, const std::vector<FILTER>& filters) {
    return WriteFileAtomically(dataDir / kFiltersFileName, EncodeFilters(filters));
}

}  // namespace kgl
