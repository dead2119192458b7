/*
 * Checks the built-in microprogram tables and the decoders for mixed and vertical words. Each
 * table is an array of strings, and each string holds fixed-width upper-case hex items separated
 * by single blanks. The *Text lookups return one item by flat address, or an empty view outside
 * the table. The *At lookups return the decoded word, or null outside the table (-1 for the nano
 * index). The nano tests tie the two vertical forms together: each vertical program address maps
 * through the index table to a nano word with the same text.
 */
#include "core/model/micro_stores.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/model/micro_word.h"

namespace drimo {
namespace {

using enum MicroSignal;

// True only for a non-empty string of the digits 0-9 and A-F; lower case fails.
bool AllUpperHex(std::string_view s) {
    for (const char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return !s.empty();
}

// Renders the low digits*4 bits of v at a fixed width through HexDigitChar, so higher bits are
// dropped. For example, Hex(0x12F, 3) gives "12F".
std::string Hex(int v, int digits) {
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = HexDigitChar(static_cast<unsigned>(v));
    return s;
}

TEST(MicroStores, StringCountsAndWidths) {
    struct Case {
        const char* name;
        std::vector<std::string_view> strings;
        // The fields are strings per table, characters per string, items per string and digits per
        // item. For example, 4 items of 13 digits plus 3 blanks make 55 characters, and 61 strings
        // times 4 items give the 244 mixed words.
        std::size_t count, width, items, digits;
    } const cases[] = {
        {"ControlStore", {ControlStore.begin(), ControlStore.end()}, 61, 55, 4, 13},
        {"VerticalStore", {VerticalStore.begin(), VerticalStore.end()}, 34, 44, 9, 4},
        {"NanoIndexTable", {NanoIndexTable.begin(), NanoIndexTable.end()}, 24, 38, 13, 2},
        {"NanoStore", {NanoStore.begin(), NanoStore.end()}, 14, 44, 9, 4},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.strings.size(), c.count) << c.name;
        for (std::size_t k = 0; k < c.count; ++k) {
            const std::string_view s = c.strings[k];
            ASSERT_EQ(s.size(), c.width) << c.name << " string " << k + 1;
            for (std::size_t i = 0; i < c.items; ++i) {
                // Item i starts at i*(digits+1), and the blank that separates it from the previous
                // item is at at-1.
                const std::size_t at = i * (c.digits + 1);
                EXPECT_TRUE(AllUpperHex(s.substr(at, c.digits)))
                    << c.name << " string " << k + 1 << " item " << i;
                if (i > 0) {
                    EXPECT_EQ(s[at - 1], ' ') << c.name << " string " << k + 1;
                }
            }
        }
    }
    // These sizes are the counts times items from the table above: 61*4, 34*9, 24*13 and 14*9.
    EXPECT_EQ(kControlStoreSize, 244);
    EXPECT_EQ(kVerticalStoreSize, 306);
    EXPECT_EQ(kNanoIndexSize, 312);
    EXPECT_EQ(kNanoStoreSize, 126);
}

// The addresses just past each table (0xF4 = 244, 0x132 = 306, 0x138 = 312, 0x7E = 126) and -1 all
// give an empty view.
TEST(MicroStores, WordsAreFoundByAddress) {
    struct Case {
        std::string_view (*text)(int);
        int address;
        std::string_view expected;
    } const cases[] = {
        {ControlStoreWordText, 0x00, "1000402000000"},
        {ControlStoreWordText, 0x09, "0000000000800"},
        {ControlStoreWordText, 0x0B, "6100002001F10"},
        {ControlStoreWordText, 0xF0, "0010000001F00"},
        {ControlStoreWordText, 0xF3, "0000000000000"},
        {ControlStoreWordText, 0xF4, ""},
        {ControlStoreWordText, -1, ""},
        {VerticalStoreWordText, 0x00D, "5000"},
        {VerticalStoreWordText, 0x0FA, "72FD"},
        {VerticalStoreWordText, 0x12F, "006A"},
        {VerticalStoreWordText, 0x131, "0000"},
        {VerticalStoreWordText, 0x132, ""},
        {NanoIndexText, 0x010, "78"},
        {NanoIndexText, 0x137, "00"},
        {NanoIndexText, 0x138, ""},
        {NanoStoreWordText, 0x0C, "7E15"},
        {NanoStoreWordText, 0x7D, "0000"},
        {NanoStoreWordText, 0x7E, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text(c.address), c.expected) << "address " << c.address;
}

TEST(MicroStores, DecodedWordsMatchTheirText) {
    for (int a = 0; a < kControlStoreSize; ++a) {
        const MixedStoreWord* w = ControlStoreWordAt(a);
        ASSERT_NE(w, nullptr);
        // The decoded word must equal the value of its hex text parsed by HexValue.
        EXPECT_EQ(store_text::HexValue(ControlStoreWordText(a)), w->word) << "mixed " << a;
        // Bit 51 is never read; the default words leave it 0.
        EXPECT_EQ(w->word >> 51, 0u) << "mixed " << a;
        EXPECT_EQ(w->control, DecodeMixedWord(w->word)) << "mixed " << a;
    }
    for (int a = 0; a < kVerticalStoreSize; ++a) {
        const VerticalStoreWord* w = VerticalStoreWordAt(a);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Hex(w->word, 4), VerticalStoreWordText(a)) << "vertical " << a;
        // Vertical words fit in 15 bits. Bit 14 (0x4000) marks a branch word, as the decode test
        // below builds them.
        EXPECT_EQ(w->word >> 15, 0u) << "vertical " << a;
        // Operation words leave CW13 to CW7 at 0.
        if ((w->word & 0x4000u) == 0) {
            // 0x3F80 covers bits 13 to 7.
            EXPECT_EQ(w->word & 0x3F80u, 0u) << "vertical " << a;
        }
    }
    for (int a = 0; a < kNanoIndexSize; ++a)
        EXPECT_EQ(Hex(NanoIndexAt(a), 2), NanoIndexText(a)) << "index " << a;
    for (int n = 0; n < kNanoStoreSize; ++n)
        EXPECT_EQ(Hex(NanoStoreWordAt(n)->word, 4), NanoStoreWordText(n)) << "nano " << n;
    EXPECT_EQ(ControlStoreWordAt(kControlStoreSize), nullptr);
    EXPECT_EQ(VerticalStoreWordAt(-1), nullptr);
    EXPECT_EQ(NanoStoreWordAt(kNanoStoreSize), nullptr);
    // The nano index signals an out-of-range address with -1 rather than null.
    EXPECT_EQ(NanoIndexAt(kNanoIndexSize), -1);
}

TEST(MicroStores, MixedExampleWords) {
    // Word 0x00 drives its signals with no branch. Word 0x09 only branches on the opcode, and word
    // 0xF0 sets sthalt and branches to 0x00.
    const MicroControl w00 = ControlStoreWordAt(0x00)->control;
    EXPECT_EQ(w00.signalSet, SignalsOf({PCout, Xin, MARin, trans}));
    EXPECT_EQ(w00.branch, kNoBranch);

    const MicroControl w09 = ControlStoreWordAt(0x09)->control;
    EXPECT_EQ(w09.signalSet, SignalsOf({trans}));
    EXPECT_EQ(w09.branch, kBranchBrop);

    const MicroControl wF0 = ControlStoreWordAt(0xF0)->control;
    EXPECT_EQ(wF0.signalSet, SignalsOf({sthalt, trans}));
    EXPECT_EQ(wF0.branch, 0);  // brbezusl
    EXPECT_EQ(wF0.address, 0x00);
}

TEST(MicroStores, UnusedMixedWordsAreZero) {
    // Seven listed words plus the ten from 0xE6 to 0xEF give seventeen all-zero words; every other
    // mixed word is nonzero.
    std::set<int> zero = {0xA0, 0xB8, 0xBA, 0xBC, 0xF1, 0xF2, 0xF3};
    for (int a = 0xE6; a <= 0xEF; ++a) zero.insert(a);
    for (int a = 0; a < kControlStoreSize; ++a) {
        EXPECT_EQ(ControlStoreWordAt(a)->word == 0, zero.count(a) == 1) << "mixed " << Hex(a, 2);
    }
}

TEST(MicroStores, VerticalExampleWords) {
    struct Case {
        int address;
        MicroControl expected;
    } const cases[] = {
        {0x00D, {{}, kBranchBrop, 0x000, kBranchWordOperation}},
        {0x0FA, {{}, 6 /* brpradr */, 0x0FD, kBranchWordOperation}},
        {0x12F, {SignalsOf({sthalt}), kNoBranch, 0x06A, 106}},
        {0x026, {{}, 0 /* brbezusl */, 0x028, kBranchWordOperation}},
        {0x09E, {SignalsOf({sl, ALUSHIFTout, REGin, regsel1, ldpsw}), kNoBranch, 0x043, 67}},
        {0x00E, {{}, kBranchBradrld, 0x000, kBranchWordOperation}},
        {0x020, {{}, kBranchBradrst, 0x000, kBranchWordOperation}},
    };
    // Each case gives the expected signals, branch, address and operation in that order. Branch
    // words carry kBranchWordOperation and no signals.
    for (const auto& c : cases) {
        EXPECT_EQ(VerticalStoreWordAt(c.address)->control, c.expected)
            << "vertical " << Hex(c.address, 3);
    }
}

TEST(MicroStores, NanoprogramAgreesWithTheVerticalProgram) {
    // Each program address must index a nano word inside the store whose text equals the vertical
    // word there.
    for (int a = 0; a <= kVerticalProgramEnd; ++a) {
        const int n = NanoIndexAt(a);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, kNanoStoreSize) << "address " << Hex(a, 3);
        EXPECT_EQ(NanoStoreWordText(n), VerticalStoreWordText(a)) << "address " << Hex(a, 3);
    }
    // Shared words: one nano word serves several addresses.
    EXPECT_EQ(NanoIndexAt(0x010), 0x78);
    EXPECT_EQ(NanoIndexAt(0x014), 0x78);
    EXPECT_EQ(NanoStoreWordText(0x78), "7E16");
    EXPECT_EQ(NanoIndexAt(0x022), 0x1A);
    EXPECT_EQ(NanoIndexAt(0x026), 0x1A);
    EXPECT_EQ(NanoStoreWordText(0x1A), "7E28");
}

TEST(MicroStores, NanoStoreHoldsEachUsedWordOnce) {
    std::set<int> used;
    for (int a = 0; a <= kVerticalProgramEnd; ++a) used.insert(NanoIndexAt(a));
    // The expected set is 0x00 to 0x79 without 0x0C. Word 0x0C holds 7E15, but no program address
    // uses it.
    std::set<int> expected;
    for (int n = 0x00; n <= 0x79; ++n) {
        if (n != 0x0C) expected.insert(n);
    }
    EXPECT_EQ(used, expected);
    EXPECT_EQ(NanoStoreWordText(0x0C), "7E15");
    // Entries 0x7A to 0x7D are zero fill at the end of the store.
    for (int n = 0x7A; n <= 0x7D; ++n) EXPECT_EQ(NanoStoreWordAt(n)->word, 0) << Hex(n, 2);
    std::set<int> words;
    for (int n = 0; n <= 0x79; ++n) {
        if (n != 0x0C) words.insert(NanoStoreWordAt(n)->word);
    }
    // If two used entries held the same word, the set would be smaller than the index set.
    EXPECT_EQ(words.size(), expected.size()) << "a nano word is stored twice";
    EXPECT_EQ(VerticalStoreWordAt(0x131)->word, 0);
}

TEST(MicroStores, VerticalProgramUsesTheOperationsItShould) {
    // These 25 operation numbers appear in no operation word of the program.
    const std::set<int> unused = {1,  5,  7,  8,  19, 22, 24, 26, 38, 43, 44, 47, 51,
                                  52, 70, 72, 73, 75, 79, 82, 83, 85, 89, 91, 94};
    std::set<int> used;
    for (int a = 0; a <= kVerticalProgramEnd; ++a) {
        const MicroControl& c = VerticalStoreWordAt(a)->control;
        // Branch words carry no operation number, so they are left out of the count.
        if (c.operation != kBranchWordOperation) used.insert(c.operation);
    }
    for (int op = 0; op < kVerticalOperationCount; ++op)
        EXPECT_EQ(used.count(op) == 1, unused.count(op) == 0) << "operation " << op;
    // 106 is the highest operation used; the decoder test below shows 107 to 127 drive nothing.
    EXPECT_EQ(*used.rbegin(), 106);
}

// Each field of a mixed word on its own: the code and the signals it drives (trans comes with
// every word whose ALU code is 00000).
TEST(MicroWordDecode, MixedFields) {
    // at(high, low, code): the code in field CWhigh..CWlow.
    auto at = [](int /*high*/, int low, uint64_t code) { return code << low; };
    // Each case sets one field alone, so the expected set shows that field's signals together with
    // trans where the ALU code is 00000.
    struct Case {
        const char* name;
        uint64_t word;
        MicroSignalSet signals;
    } const cases[] = {
        {"source 001", at(50, 48, 1), SignalsOf({PCout, trans})},
        {"source 111", at(50, 48, 7), SignalsOf({PSWout, trans})},
        {"destination 110", at(47, 45, 6), SignalsOf({REGin, trans})},
        {"regsel 11", at(44, 43, 3), SignalsOf({regsel3, trans})},
        {"ldpsw", at(42, 42, 1), SignalsOf({ldpsw, trans})},
        {"ldpswl", at(41, 41, 1), SignalsOf({ldpswl, trans})},
        {"psw 0011", at(40, 37, 3), SignalsOf({clpswi, clpswt, trans})},
        {"psw 0100", at(40, 37, 4), SignalsOf({trans})},
        {"psw 0111", at(40, 37, 7), SignalsOf({clpswp, clpswe, trans})},
        {"psw 1000", at(40, 37, 8), SignalsOf({sthalt, trans})},
        {"psw 1010", at(40, 37, 10), SignalsOf({stpswt, trans})},
        {"psw 1011", at(40, 37, 11), SignalsOf({stpswi, stpswt, trans})},
        {"psw 1100", at(40, 37, 12), SignalsOf({trans})},
        {"psw 1101", at(40, 37, 13), SignalsOf({stpswp, trans})},
        {"psw 1111", at(40, 37, 15), SignalsOf({stpswp, stpswe, trans})},
        {"alu out 01", at(36, 35, 1), SignalsOf({Xout, trans})},
        {"alu out 11", at(36, 35, 3), SignalsOf({ALUSHIFTout, trans})},
        {"Xin Yin", at(34, 33, 3), SignalsOf({Xin, Yin, trans})},
        {"alu 00001", at(32, 28, 1), SignalsOf({add})},
        {"alu 00100", at(32, 28, 4), SignalsOf({dec})},
        {"alu 00101", at(32, 28, 5), SignalsOf({and_})},
        {"alu 01111", at(32, 28, 15), SignalsOf({rorc})},
        {"alu 10001", at(32, 28, 17), SignalsOf({ones})},
        {"alu 10011", at(32, 28, 19), SignalsOf({signext})},
        {"alu 10100", at(32, 28, 20), SignalsOf({})},
        {"alu 11111", at(32, 28, 31), SignalsOf({})},
        {"MARout MDRout MARin MDRin", at(27, 24, 15),
         SignalsOf({MARout, MDRout, MARin, MDRin, trans})},
        {"cycle 11", at(23, 22, 3), SignalsOf({intack, trans})},
        {"int out 100", at(21, 19, 4), SignalsOf({IVTPout, trans})},
        {"int out 101", at(21, 19, 5), SignalsOf({trans})},
        {"INTREGin", at(18, 18, 1), SignalsOf({INTREGin, trans})},
        {"int set 10", at(17, 16, 2), SignalsOf({stpradr, trans})},
        {"int clear 101", at(15, 13, 5), SignalsOf({clprins, trans})},
        {"int clear 110", at(15, 13, 6), SignalsOf({trans})},
        {"bit 51", uint64_t{1} << 51, SignalsOf({trans})},
    };
    // A word without a branch code in bits 12 to 8 decodes to kNoBranch, whatever its other
    // fields.
    for (const auto& c : cases) {
        const MicroControl d = DecodeMixedWord(c.word);
        EXPECT_EQ(d.signalSet, c.signals) << c.name;
        EXPECT_EQ(d.branch, kNoBranch) << c.name;
    }
}

TEST(MicroWordDecode, BranchCodes) {
    struct Case {
        unsigned code;
        // For codes 0x1F down to 0x09 the branch number is 31 minus the code, for example 0x0A
        // gives 21. Codes 0x08 to 0x06 select the three multi-way branches, and 0x05 or below is
        // no branch.
        uint8_t branch;
    } const cases[] = {
        {0x1F, 0},
        {0x1E, 1},
        {0x1D, 2},
        {0x18, 7},
        {0x17, 8},
        {0x10, 15},
        {0x0F, 16},
        {0x0A, 21},
        {0x09, 22},
        {0x08, kBranchBrop},
        {0x07, kBranchBradrld},
        {0x06, kBranchBradrst},
        {0x05, kNoBranch},
        {0x00, kNoBranch},
    };
    for (const auto& c : cases) {
        // Mixed words hold the code at bits 12 to 8 and an 8-bit address, here 0xA5.
        const MicroControl mixed = DecodeMixedWord(uint64_t{c.code} << 8 | 0xA5u);
        EXPECT_EQ(mixed.branch, c.branch) << "mixed code " << c.code;
        EXPECT_EQ(mixed.address, 0xA5) << "mixed code " << c.code;
        const MicroControl vertical =
            DecodeVerticalWord(static_cast<uint16_t>(0x4000u | c.code << 9 | 0x1A5u));
        EXPECT_EQ(vertical.branch, c.branch) << "vertical code " << c.code;
        EXPECT_EQ(vertical.address, 0x1A5) << "vertical code " << c.code;
        EXPECT_EQ(vertical.operation, kBranchWordOperation) << "vertical code " << c.code;
        EXPECT_TRUE(vertical.signalSet.Empty()) << "vertical code " << c.code;
    }
}

TEST(MicroWordDecode, VerticalOperationsBeyondTheTableDriveNothing) {
    // Codes past the highest operation used keep their number but drive no signal and no branch.
    for (unsigned op = 107; op <= 127; ++op) {
        const MicroControl d = DecodeVerticalWord(static_cast<uint16_t>(op));
        EXPECT_TRUE(d.signalSet.Empty()) << op;
        EXPECT_EQ(d.operation, op);
        EXPECT_EQ(d.branch, kNoBranch);
    }
    // Operation 0 is a real operation: a zero word is not a no-op.
    EXPECT_EQ(DecodeVerticalWord(0).signalSet, SignalsOf({IRHout, Xin}));
    // MVRPR and MVRIR move X unchanged.
    EXPECT_TRUE(DecodeVerticalWord(39).signalSet.Has(trans));
    // Operations 39 and 40 both carry trans, so X passes through the ALU unchanged.
    EXPECT_TRUE(DecodeVerticalWord(40).signalSet.Has(trans));
}

}  // namespace
}  // namespace drimo
