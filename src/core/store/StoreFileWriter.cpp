#include "core/store/StoreFileWriter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/store/AdRecord.h"
#include "core/store/AdStore.h"
#include "core/store/DataFiles.h"
#include "core/store/KeyValue.h"
#include "core/store/StagedFile.h"

namespace kgl {

namespace {

// Asks for the next record's bytes while this one is written: the records of a full store lie
// far beyond the cache, and the writing would otherwise wait for each of its lines in turn.
void PrefetchRecord(const ADV& ad) {
    constexpr std::size_t kCacheLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(&ad);
    for (std::size_t offset = 0; offset < sizeof(ADV); offset += kCacheLine)
        __builtin_prefetch(bytes + offset);
}

}  // namespace

StoreFileWriter::StoreFileWriter(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / kAdsFile) {}

StoreFileWriter::~StoreFileWriter() = default;

void StoreFileWriter::Restart(const AdStore& ads) {
    staged_.reset();
    revision_ = ads.revision();
    written_ = 0;
    total_ = ads.ads_count();
    if (ads.empty())
        return;
    staged_ = std::make_unique<StagedFile>(file_);
    std::string head;
    AppendKeyValue(head, "advs", total_);
    staged_->Write(head.data(), head.size());
}

bool StoreFileWriter::WriteSome(const AdStore& ads, int count) {
    if (!staged_ || ads.revision() != revision_ || ads.ads_count() != total_)
        Restart(ads);
    if (!staged_)
        return true;
    const int end = std::min(total_, written_ + std::max(count, 0));
    // The records are written straight into a buffer with room for a batch of the widest ones,
    // made once: no growing and no zeroing per record.
    constexpr int kBatch = 256;
    if (buffer_.empty())
        buffer_.resize(kBatch * kMostAdBytes);
    bool writing = true;
    while (writing && written_ < end) {
        const int batchEnd = std::min(end, written_ + kBatch);
        char* out = buffer_.data();
        for (int i = written_; i < batchEnd; ++i) {
            if (i + 1 < total_)
                PrefetchRecord(ads[i + 1]);
            out = WriteAdAt(ads[i], out);
        }
        written_ = batchEnd;
        // A failed write is remembered, and Commit reports it.
        writing = staged_->Write(buffer_.data(), static_cast<std::size_t>(out - buffer_.data()));
    }
    return !writing || written_ == total_;
}

FileError StoreFileWriter::Commit() {
    if (!staged_)
        return FileError::None;
    const FileError error = staged_->Commit();
    staged_.reset();
    return error;
}

}  // namespace kgl
