/*
 * Keeps the statistics file as an open descriptor plus one in-memory block of consecutive records,
 * which buffer_ holds in file layout. WriteRecord fills the block while records follow or
 * overwrite it. It flushes the block with positioned writes when a record lands elsewhere or the
 * block is full. ReadRecord and RecordCount consult the block before the file, so records still in
 * memory read as if written. Empty must run first: until a descriptor is open, writes and reads
 * fail.
 */
#include "core/signals/statistics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

namespace drimo {

namespace fs = std::filesystem;

StatisticsFile::~StatisticsFile() {
    Remove();
}

bool StatisticsFile::Empty() {
    if (fd_ < 0) {
        std::error_code ec;
        fs::path folder = folder_;
        if (folder.empty()) folder = fs::temp_directory_path(ec);
        if (ec || folder.empty()) return false;
        // mkstemps creates the file with O_CREAT | O_EXCL: an existing file or link under the
        // name is never opened, and the name is fresh for every run.
        std::string name = (folder / "STAT-XXXXXX.DAT").string();
        std::vector<char> buf(name.begin(), name.end());
        buf.push_back('\0');
        // mkstemps rewrites the X's in place, hence the writable copy; the suffix length 4 keeps
        // ".DAT" fixed.
        const int fd = ::mkstemps(buf.data(), 4);
        if (fd < 0) return false;
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        fd_ = fd;
        path_ = fs::path(buf.data());
        count_ = 0;
        return true;
    }
    // Dropping the kept block before truncating stops a later Flush from writing old records back
    // into the emptied file.
    count_ = 0;
    return ::ftruncate(fd_, 0) == 0;
}

bool StatisticsFile::WriteRecord(int32_t n, std::string_view text) {
    if (fd_ < 0 || n < 1 || text.size() > static_cast<std::size_t>(kStatTextLength)) return false;
    // A record that neither follows nor overwrites the kept ones starts a new block.
    const bool inBlock = count_ > 0 && n >= first_ && n - first_ <= count_;
    if (!inBlock || n - first_ == kStatBufferRecords) {
        // On a failed flush this record is not kept either, since Flush has already cleared
        // count_.
        if (!Flush()) return false;
        first_ = n;
    }
    if (buffer_.empty())
        buffer_.resize(static_cast<std::size_t>(kStatBufferRecords) * kStatRecordLength);
    char* rec = buffer_.data() + static_cast<std::size_t>(n - first_) * kStatRecordLength;
    rec[0] = static_cast<char>(kStatTextLength);
    rec[1] = 0;
    std::memcpy(rec + 2, text.data(), text.size());
    std::memset(rec + 2 + text.size(), ' ',
                static_cast<std::size_t>(kStatTextLength) - text.size());
    if (n - first_ == count_) ++count_;
    return true;
}

bool StatisticsFile::Flush() {
    if (fd_ < 0 || count_ == 0) return true;
    const char* p = buffer_.data();
    std::size_t left = static_cast<std::size_t>(count_) * kStatRecordLength;
    off_t at = static_cast<off_t>(first_ - 1) * kStatRecordLength;
    // count_ is cleared before writing, so a failure drops the whole block rather than retrying
    // part of it.
    count_ = 0;
    while (left > 0) {
        const ssize_t written = ::pwrite(fd_, p, left, at);
        if (written <= 0) return false;
        p += written;
        left -= static_cast<std::size_t>(written);
        at += written;
    }
    return true;
}

const char* StatisticsFile::Kept(int32_t n) const {
    if (count_ == 0 || n < first_ || n - first_ >= count_) return nullptr;
    return buffer_.data() + static_cast<std::size_t>(n - first_) * kStatRecordLength;
}

std::optional<std::string> StatisticsFile::ReadRecord(int32_t n) const {
    if (fd_ < 0 || n < 1) return std::nullopt;
    if (const char* kept = Kept(n)) return std::string(kept + 2, kStatTextLength);
    std::array<char, kStatRecordLength> rec{};
    const off_t at = static_cast<off_t>(n - 1) * kStatRecordLength;
    const ssize_t got = ::pread(fd_, rec.data(), rec.size(), at);
    if (got != static_cast<ssize_t>(rec.size())) return std::nullopt;
    if (static_cast<unsigned char>(rec[0]) != kStatTextLength || rec[1] != 0) return std::nullopt;
    return std::string(rec.data() + 2, kStatTextLength);
}

int32_t StatisticsFile::RecordCount() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    auto n = st.st_size / kStatRecordLength;
    // Kept records past the file's end count too: 10 records on disk with records 11..14 kept
    // gives 14.
    if (count_ > 0) n = std::max<decltype(n)>(n, static_cast<decltype(n)>(first_) - 1 + count_);
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

void StatisticsFile::Remove() {
    if (fd_ < 0) return;
    Flush();
    // Delete the name only while it still names our file.
    struct stat own {};
    struct stat named {};
    // lstat does not follow links, so a link or another file put under the name differs in device
    // or inode and is left in place.
    const bool same = ::fstat(fd_, &own) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
                      own.st_dev == named.st_dev && own.st_ino == named.st_ino;
    if (same) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace drimo
