#include "core/signals/statistics_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/statefiles/file_size_limit.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

using testing::TempDir;

std::string Text(int32_t n) {
    return "R" + std::to_string(n) + "-" + std::to_string(n * 7919 % 1000);
}

// The file as writing each record on its own at its place leaves it.
void Put(std::string& file, int32_t n, const std::string& text) {
    std::string rec(kStatRecordLength, ' ');
    rec[0] = static_cast<char>(kStatTextLength);
    rec[1] = 0;
    rec.replace(2, text.size(), text);
    const std::size_t at = static_cast<std::size_t>(n - 1) * kStatRecordLength;
    if (file.size() < at + rec.size()) file.resize(at + rec.size(), '\0');
    file.replace(at, rec.size(), rec);
}

// Record numbers in the order written: runs across block boundaries, rewrites of kept and of
// written records, a jump forward that leaves a gap, and a full block.
std::vector<int32_t> WriteOrder() {
    std::vector<int32_t> order;
    for (int32_t n = 1; n <= 2 * kStatBufferRecords + 5; ++n) order.push_back(n);
    order.push_back(2 * kStatBufferRecords + 3);  // still kept
    order.push_back(kStatBufferRecords / 2);      // already written out
    for (int32_t n = 3 * kStatBufferRecords + 10; n <= 4 * kStatBufferRecords + 10; ++n)
        order.push_back(n);
    return order;
}

TEST(StatisticsFile, KeptRecordsReachTheFileByteForByteAndAreReadBeforeThat) {
    TempDir dir;
    StatisticsFile f;
    f.setFolder(dir.path());
    ASSERT_TRUE(f.Empty());
    std::string expected;
    int32_t last = 0;
    int k = 0;
    for (int32_t n : WriteOrder()) {
        const std::string text = Text(n) + (k++ % 3 == 0 ? "" : "+");
        ASSERT_TRUE(f.WriteRecord(n, text)) << n;
        Put(expected, n, text);
        last = std::max(last, n);
        // Every record written so far reads back, whether kept or in the file.
        ASSERT_EQ(f.RecordCount(), last);
        ASSERT_EQ(f.ReadRecord(n), expected.substr(static_cast<std::size_t>(n - 1) * 38 + 2, 36));
    }
    for (int32_t n : {1, kStatBufferRecords, kStatBufferRecords + 1, last})
        EXPECT_EQ(f.ReadRecord(n), expected.substr(static_cast<std::size_t>(n - 1) * 38 + 2, 36));
    EXPECT_FALSE(f.ReadRecord(3 * kStatBufferRecords));  // the gap holds no record
    ASSERT_TRUE(f.Flush());
    EXPECT_EQ(TempDir::ReadBytes(f.path()), expected);
    EXPECT_EQ(f.RecordCount(), last);
    // Emptying drops what is kept: nothing of it reaches the file afterwards.
    ASSERT_TRUE(f.WriteRecord(last + 1, "late"));
    ASSERT_TRUE(f.Empty());
    EXPECT_EQ(f.RecordCount(), 0);
    ASSERT_TRUE(f.Flush());
    EXPECT_EQ(TempDir::ReadBytes(f.path()), "");
}

TEST(StatisticsFile, AFailedWriteOutIsToldAndOnlyWholeRecordsCount) {
    // The limit falls inside a record: of it only the part below the limit reaches the file,
    // as when each record was written on its own.
    for (const int32_t limitRecords : {100, kStatBufferRecords + 100}) {
        TempDir dir;
        StatisticsFile f;
        f.setFolder(dir.path());
        ASSERT_TRUE(f.Empty());
        std::string expected;
        bool failed = false;
        {
            testing::FileSizeLimit full(static_cast<rlim_t>(limitRecords) * 38 + 10);
            ASSERT_TRUE(full.active());
            for (int32_t n = 1; n <= 2 * kStatBufferRecords && !failed; ++n) {
                failed = !f.WriteRecord(n, Text(n));
                Put(expected, n, Text(n));
            }
            if (!failed) failed = !f.Flush();
        }
        EXPECT_TRUE(failed) << limitRecords;
        EXPECT_EQ(f.RecordCount(), limitRecords);
        EXPECT_EQ(TempDir::ReadBytes(f.path()),
                  expected.substr(0, static_cast<std::size_t>(limitRecords) * 38 + 10));
        EXPECT_FALSE(f.ReadRecord(limitRecords + 1));
        EXPECT_TRUE(f.Flush());  // nothing is kept after the failure
    }
}

}  // namespace
}  // namespace drimo
