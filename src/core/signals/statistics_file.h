#pragma once
// The statistics file: random-access records of 38 bytes, record n holding the tick at time
// 10 (n - 1). Each record is a 16-bit little-endian length (always 36) and 36 characters.
//
// The file is this run's own: it is created exclusively under a fresh name in the chosen
// folder (never opening a file that is already there, nor following a link), emptied by
// truncating our own handle, and deleted only by the run that created it.
//
// Records are kept in memory and written in blocks: one system call per record would cost more
// than the tick that makes it. Reads see the kept records too; Flush writes them out.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drimo {

inline constexpr int kStatRecordLength = 38;
inline constexpr int kStatTextLength = 36;
// Records kept in memory before they are written out.
inline constexpr int kStatBufferRecords = 1024;

class StatisticsFile {
  public:
    StatisticsFile() = default;
    ~StatisticsFile();
    StatisticsFile(const StatisticsFile&) = delete;
    StatisticsFile& operator=(const StatisticsFile&) = delete;

    // The folder the file is made in; empty: the user's temporary folder. Takes effect at the
    // next Empty while the file is not open.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return fd_ >= 0; }

    // Opens (creating it on first use) and empties the file, dropping kept records. False on
    // failure.
    bool Empty();
    // Writes `text` (at most 36 characters, padded with blanks) as record n (1-based). The
    // record may only be kept in memory: false when a block written out for it failed.
    bool WriteRecord(int32_t n, std::string_view text);
    // Writes the kept records out. False on failure; the records not written are dropped, as
    // a failed write of each would have left them out.
    bool Flush();
    // The 36 characters of record n; nothing when it cannot be read whole or its length
    // field is not 36.
    std::optional<std::string> ReadRecord(int32_t n) const;
    // Number of whole records in the file (0 when it is not open).
    int32_t RecordCount() const;
    // Closes and deletes the file this run created.
    void Remove();

  private:
    // The kept record n, or nullptr.
    const char* Kept(int32_t n) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    int fd_ = -1;
    // Records first_ .. first_ + count_ - 1, in file layout.
    std::vector<char> buffer_;
    int32_t first_ = 1;
    int32_t count_ = 0;
};

}  // namespace drimo
