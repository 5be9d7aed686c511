/*
 * Builds advs.kgl in slices through a StagedFile. Each WriteSome first checks whether the store
 * changed since the slice before; if it did, Restart begins a new temporary.
 */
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

StoreFileWriter::StoreFileWriter(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / kAdsFile) {}

StoreFileWriter::~StoreFileWriter() = default;

void StoreFileWriter::Restart(const AdStore& ads) {
    // Resetting destroys the old StagedFile, and with it the half-written temporary.
    staged_.reset();
    revision_ = ads.revision();
    written_ = 0;
    total_ = ads.ads_count();
    // A store that is empty and never held ads gets no file, so Commit returns None and leaves
    // advs.kgl untouched.
    if (ads.empty() && !ads.heldAds())
        return;
    staged_ = std::make_unique<StagedFile>(file_);
    std::string head;
    AppendKeyValue(head, "advs", total_);
    // A failed header write is kept in the StagedFile: later Writes return false and Commit
    // reports it.
    staged_->Write(head.data(), head.size());
}

bool StoreFileWriter::WriteSome(const AdStore& ads, int count) {
    if (!staged_ || ads.revision() != revision_ || ads.ads_count() != total_)
        Restart(ads);
    if (!staged_)
        return true;
    // With 2500 records, 1000 written and a count of 1000, this slice ends at 2000. A negative
    // count writes nothing.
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
            ads.Prefetch(i + AdStore::kPrefetchDistance);
            out = WriteAdAt(ads.FieldsAt(i), out);
        }
        written_ = batchEnd;
        // A failed write is remembered, and Commit reports it.
        writing = staged_->Write(buffer_.data(), static_cast<std::size_t>(out - buffer_.data()));
    }
    // True means either finished or failed; Commit tells the two apart.
    return !writing || written_ == total_;
}

FileError StoreFileWriter::Commit() {
    if (!staged_)
        return FileError::None;
    const FileError error = staged_->Commit();
    // Without a StagedFile, a second Commit returns None.
    staged_.reset();
    return error;
}

}  // namespace kgl
