#include "core/store/StoreFileWriter.h"

#include <algorithm>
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
    staged_.reset();
    revision_ = ads.revision();
    written_ = 0;
    total_ = ads.ads_count();
    if (ads.empty())
        return;
    staged_ = std::make_unique<StagedFile>(file_);
    chunk_.clear();
    AppendKeyValue(chunk_, "advs", total_);
    staged_->Write(chunk_.data(), chunk_.size());
}

bool StoreFileWriter::WriteSome(const AdStore& ads, int count) {
    if (!staged_ || ads.revision() != revision_ || ads.ads_count() != total_)
        Restart(ads);
    if (!staged_)
        return true;
    const int end = std::min(total_, written_ + std::max(count, 0));
    chunk_.clear();
    for (int i = written_; i < end; ++i)
        WriteAd(ads[i], chunk_);
    written_ = end;
    // A failed write is remembered, and Commit reports it.
    return !staged_->Write(chunk_.data(), chunk_.size()) || written_ == total_;
}

FileError StoreFileWriter::Commit() {
    if (!staged_)
        return FileError::None;
    const FileError error = staged_->Commit();
    staged_.reset();
    return error;
}

}  // namespace kgl
