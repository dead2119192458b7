/*
 * Tests the run-length record format: literal characters, or "#count/char" for a run of one
 * character. Rle_Encode compresses a text, Rle_Validate checks a record against an expected length
 * and a kind and returns its first fault, and Rle_FaultMessage gives that fault's Serbian text.
 * Rle_Decode is more lenient than Rle_Validate and stops once its output passes a limit. The tests
 * cover fixed examples, every fault, counts too large for an integer, the decoder's handling of
 * stray "#" and "/", and random round trips for the four record kinds.
 */
#include "core/statefiles/run_length.h"

#include <gtest/gtest.h>

#include <random>

namespace drimo {
namespace {

TEST(RunLength, EncodeExamples) {
    struct Case {
        std::string text;
        std::string record;
    };
    // A run ending the text is compressed from 9 characters (8 ones stay, 9 become "#9/1"), and a
    // run inside the text from 6; runs of letters are compressed too.
    const Case cases[] = {
        {std::string(324, '0'), "#324/0"},
        {std::string(15, '0') + "1" + std::string(308, '0'), "#15/01#308/0"},
        {"1000000", "1000000"},  // a last run of 6 stays written out
        {"10000001", "1#6/01"},  // an inner run of 6 is compressed
        {"100000", "100000"},    // an inner run of 5 is not
        {std::string(8, '1'), "11111111"},
        {std::string(9, '1'), "#9/1"},
        {"", ""},
        {"00aaaaaaFF", "00#6/aFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rle_Encode(c.text, c.text.size()), c.record) << c.text;
    }
    // The second argument limits the input: only the first 9 characters, all zeros, are encoded.
    EXPECT_EQ(Rle_Encode("0000000001111", 9), "#9/0") << "only the first n characters";
}

TEST(RunLength, ValidateFaultsAndTheirMessages) {
    struct Case {
        const char* record;
        std::size_t length;
        std::string_view kind;
        RleFault fault;
    };
    // "#/0" is an empty run adding nothing; "#12" or "#12/" with nothing after it adds no length,
    // so seven 1s still match 7 and six do not.
    const Case cases[] = {
        {"", 324, kRleKindCpu, RleFault::BadLength},
        {"#/0#324/0", 324, kRleKindCpu, RleFault::None},
        {"#007/1", 7, kRleKindCpu, RleFault::None},
        {"1111111#12", 7, kRleKindCpu, RleFault::None},  // unfinished run counts nothing
        {"1111111#12/", 7, kRleKindCpu, RleFault::None},
        {"111111#12/", 7, kRleKindCpu, RleFault::BadLength},
        {"#12#5/0", 17, kRleKindCpu, RleFault::RepeatedHash},
        {"#12//0", 12, kRleKindCpu, RleFault::RepeatedSlash},
        {"#1a/0", 1, kRleKindCpu, RleFault::BadCounter},
        {"#12/#", 12, kRleKindCpu, RleFault::RepeatedHash},
        {"A", 1, kRleKindCpu, RleFault::BadLiteral},
        {"#3/A", 3, kRleKindCpu, RleFault::BadRunChar},
        {"0/0", 2, kRleKindCpu, RleFault::BadLiteral},
        {"2", 1, kRleKindCpu, RleFault::None},  // any decimal digit is data
        {"aF#3/c", 5, kRleKindMem, RleFault::None},
        {"a", 1, "mem", RleFault::BadLiteral},  // kinds compare case-sensitively
        {"#3/g", 3, kRleKindMem, RleFault::BadRunChar},
        {"#10/0", 10, kRleKindMem, RleFault::None},  // counts stay decimal in MEM
        // A first fault wins over anything later in the record.
        {"x#12#", 1, kRleKindCpu, RleFault::BadLiteral},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rle_Validate(c.record, c.length, c.kind), c.fault) << '"' << c.record << '"';
    }
    EXPECT_EQ(Rle_FaultMessage(RleFault::BadLiteral), "Nije korektan redovan karakter !");
    EXPECT_EQ(Rle_FaultMessage(RleFault::RepeatedHash), "Ponovljeni # !");
    EXPECT_EQ(Rle_FaultMessage(RleFault::BadCounter), "Nije korektan brojac !");
    EXPECT_EQ(Rle_FaultMessage(RleFault::RepeatedSlash), "Ponovljeni / !");
    EXPECT_EQ(Rle_FaultMessage(RleFault::BadRunChar), "Nije korektan karakter za ponavljanje !");
    EXPECT_EQ(Rle_FaultMessage(RleFault::BadLength), "Nije korektna duzina sloga !");
    EXPECT_EQ(Rle_FaultMessage(RleFault::None), "");
}

TEST(RunLength, HugeCountsNeitherOverflowNorWrapToTheExpectedLength) {
    // 2^64 + 324 would wrap to 324 in 64-bit arithmetic; 2^32 + 324 in 32-bit.
    const char* records[] = {
        "#18446744073709551940/0",
        "#4294967620/0",
        "#99999999999999999999999999999999999999/0",
        "#18446744073709551615/0#325/0",
    };
    for (const char* r : records) {
        EXPECT_EQ(Rle_Validate(r, 324, kRleKindCpu), RleFault::BadLength) << r;
        // Decoding stops just past the limit, so the output is at most limit + 1 = 325 characters
        // whatever the count.
        EXPECT_LE(Rle_Decode(r, 324).size(), 325u) << r;
    }
}

TEST(RunLength, DecodeFollowsItsStateMachine) {
    struct Case {
        const char* record;
        std::string text;
    };
    // "#5#2/0" restarts the counter at the second "#", giving two zeros; in "#2/#3/1" the "#"
    // drops the pending run; in "#2//1" the second "/" is ignored.
    const Case cases[] = {
        {"#007/1", "1111111"}, {"#/0", ""},           {"01#12", "01"},
        {"01#12/", "01"},      {"#3/a#2/F", "aaaFF"},  // case kept
        {"1/2", "1/2"},                                // lenient: a literal "/" is copied
        {"#5#2/0", "00"},                              // a second "#" restarts the counter
        {"#2/#3/1", "111"},                            // a pending run dropped by "#"
        {"#2//1", "11"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rle_Decode(c.record, 1000), c.text) << c.record;
    // Runs and literals alike stop at limit + 1 = 11 characters.
    EXPECT_EQ(Rle_Decode("#1000/0", 10).size(), 11u) << "stops just past the limit";
    EXPECT_EQ(Rle_Decode("000000000000", 10).size(), 11u);
}

TEST(RunLength, RandomTextsRoundTrip) {
    // A fixed seed makes the random texts the same on every run.
    std::mt19937 gen(12345);
    struct Kind {
        std::string_view name;
        std::size_t length;
        std::string_view alphabet;
    };
    const Kind kinds[] = {{kRleKindCpu, kRleLengthCpu, "01"},
                          {kRleKindDma, kRleLengthDma, "01"},
                          {kRleKindPer, kRleLengthPer, "0123456789"},
                          {kRleKindMem, kRleLengthMem, "0123456789ABCDEFabcdef"}};
    for (const Kind& k : kinds) {
        for (int trial = 0; trial < 200; ++trial) {
            // Long runs with random breaks exercise both thresholds.
            std::string text;
            std::uniform_int_distribution<std::size_t> pick(0, k.alphabet.size() - 1);
            // Odd trials use runs of 1 to 12, around the thresholds of 6 and 9; even trials use
            // runs up to 400, which become long compressed runs.
            std::uniform_int_distribution<int> runLen(1, trial % 2 ? 12 : 400);
            while (text.size() < k.length) text.append(runLen(gen), k.alphabet[pick(gen)]);
            // The last run can overshoot, so the text is cut to the record length exactly.
            text.resize(k.length);
            std::string record = Rle_Encode(text, text.size());
            ASSERT_EQ(Rle_Validate(record, k.length, k.name), RleFault::None) << record;
            ASSERT_EQ(Rle_Decode(record, k.length), text) << record;
        }
    }
}

}  // namespace
}  // namespace drimo
