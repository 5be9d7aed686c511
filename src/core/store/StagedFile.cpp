#include "core/store/StagedFile.h"

#include <system_error>

namespace kgl {

StagedFile::StagedFile(const std::filesystem::path& target) : target_(target) {
    CreateTemporary();
}

StagedFile::~StagedFile() {
    if (file_)
        std::fclose(file_);
    std::error_code ignored;
    if (created_ && !committed_)
        std::filesystem::remove(temp_, ignored);
}

bool StagedFile::Write(const char* data, std::size_t size) {
    return file_ && std::fwrite(data, 1, size, file_) == size;
}

bool StagedFile::Commit() {
    if (!file_)
        return false;
    committed_ = FlushAndReplace();
    file_ = nullptr;
    return committed_;
}

}  // namespace kgl
