/*
 * Tests how module registers are laid out as fixed-width text records and how those records are
 * run-length encoded and decoded. ModFile_CpuText, ModFile_DmaText and ModFile_PerText give 324,
 * 1536 and 1344 characters, four 384- or 336-character unit blocks for the last two. Each register
 * is written as 16 bits with the high bit first, and each device register takes 17 characters, a
 * valid bit and its 16 bits. The Decode functions return a result with ok(), fault and value, and
 * a fault comes with no values. Memory lines are 2048 hex digits and keep their letter case.
 */
#include "core/statefiles/module_file.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

// 1-based positions, as the layout tables count them.
std::string Field(const std::string& text, std::size_t from, std::size_t to) {
    // Converts 1-based inclusive positions to substr: Field(t, 321, 324) is t.substr(320, 4).
    return text.substr(from - 1, to - from + 1);
}

TEST(ModuleFile, ZeroStateGivesOneRun) {
    // An all-zero state gives one run over the whole record: 324 for the processor, 1536 for DMA,
    // 1344 for a controller group, 2048 for memory.
    EXPECT_EQ(ModFile_EncodeCpu({}), "#324/0");
    EXPECT_EQ(ModFile_EncodeDma({}), "#1536/0");
    EXPECT_EQ(ModFile_EncodePer({}), "#1344/0");
    EXPECT_EQ(MemFile_EncodeLine(std::string(2048, '0')), "#2048/0");
}

TEST(ModuleFile, ProcessorLayout) {
    CpuModuleRegisters regs;
    regs.R[0] = 0x8001;
    regs.R[5] = 0x00A5;
    regs.R[15] = 0xFFFF;
    regs.SP = 0x1234;
    regs.PC = 0x0100;
    regs.PSW = 0x8000;
    regs.IVTP = 0x0001;
    regs.IMR = {1, 0, 0, 1};  // bits 0 and 3
    const std::string t = ModFile_CpuText(regs);
    ASSERT_EQ(t.size(), 324u);
    struct Case {
        const char* field;
        std::size_t from, to;
        std::string bits;
    };
    // Register n of R starts at 16n+1, so R5 is at 81-96; 0x00A5 shows as 0000000010100101; IMR
    // {1,0,0,1} is written bit 3 first, giving "1001".
    const Case cases[] = {
        {"R0", 1, 16, "1000000000000001"},      {"R5", 81, 96, "0000000010100101"},
        {"R15", 241, 256, "1111111111111111"},  {"SP", 257, 272, "0001001000110100"},
        {"PC", 273, 288, "0000000100000000"},   {"PSW", 289, 304, "1000000000000000"},
        {"IVTP", 305, 320, "0000000000000001"}, {"IMR bits 3..0", 321, 324, "1001"},
    };
    for (const Case& c : cases) EXPECT_EQ(Field(t, c.from, c.to), c.bits) << c.field;

    auto back = ModFile_DecodeCpu(ModFile_EncodeCpu(regs));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.R, regs.R);
    EXPECT_EQ(back.value.SP, regs.SP);
    EXPECT_EQ(back.value.PC, regs.PC);
    EXPECT_EQ(back.value.PSW, regs.PSW);
    EXPECT_EQ(back.value.IVTP, regs.IVTP);
    EXPECT_EQ(back.value.IMR, regs.IMR);
}

// Values depend on k so that each unit's fields are distinct; valid bits follow (i+k)%2, so for
// k=2 register 0 is invalid and register 15 valid.
IoGroupModuleRegisters SampleGroup() {
    IoGroupModuleRegisters units;
    for (int k = 0; k < 4; ++k) {
        auto& u = units[k];
        u.CR = static_cast<uint16_t>(0x1000 * (k + 1) + 1);
        u.SR = static_cast<uint16_t>(0x0F00 + k);
        for (int i = 0; i < 16; ++i) {
            u.DeviceValid[i] = (i + k) % 2;
            u.DeviceRegs[i] = static_cast<uint16_t>(0x0100 * k + i * 7 + 3);
        }
        u.DR = static_cast<uint16_t>(0xABC0 + k);
        u.IER = static_cast<uint16_t>(0x0050 + k);
        u.AR1 = static_cast<uint16_t>(0x2000 + k);
        u.AR2 = static_cast<uint16_t>(0x3000 + k);
        u.WCR = static_cast<uint16_t>(0x0010 + k);
    }
    return units;
}

TEST(ModuleFile, DmaAndControllerBlocks) {
    const IoGroupModuleRegisters units = SampleGroup();
    const std::string dma = ModFile_DmaText(units);
    const std::string per = ModFile_PerText(units);
    ASSERT_EQ(dma.size(), 1536u);
    ASSERT_EQ(per.size(), 1344u);
    // Third unit (block 3): CR at its start, device register 15 at 288-304, then DR, IER.
    const std::size_t d3 = 384 * 2, p3 = 336 * 2;
    EXPECT_EQ(Field(dma, d3 + 1, d3 + 16), "0011000000000001");
    EXPECT_EQ(Field(per, p3 + 1, p3 + 16), "0011000000000001");
    EXPECT_EQ(Field(dma, d3 + 33, d3 + 33), "0") << "valid bit of device register 0";
    // Device register i's valid bit is at 33+17i, so register 15's is at 288 and its value at
    // 289-304: 0x0200 + 15*7 + 3 = 0x026C.
    EXPECT_EQ(Field(dma, d3 + 288, d3 + 288), "1") << "valid bit of device register 15";
    EXPECT_EQ(Field(dma, d3 + 289, d3 + 304), "0000001001101100");  // 0x0200 + 105 + 3
    // DR at 305-320 is 0xABC2 and IER at 321-336 is 0x0052; a controller block ends there, while
    // DMA goes on with AR1 at 337-352, AR2 and WCR at 369-384 (0x0012).
    EXPECT_EQ(Field(per, p3 + 305, p3 + 320), "1010101111000010");
    EXPECT_EQ(Field(per, p3 + 321, p3 + 336), "0000000001010010");
    EXPECT_EQ(Field(dma, d3 + 337, d3 + 352), "0010000000000010");
    EXPECT_EQ(Field(dma, d3 + 369, d3 + 384), "0000000000010010");

    auto d = ModFile_DecodeDma(ModFile_EncodeDma(units));
    ASSERT_TRUE(d.ok());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.value[k].CR, units[k].CR) << k;
        EXPECT_EQ(d.value[k].DeviceValid, units[k].DeviceValid) << k;
        EXPECT_EQ(d.value[k].DeviceRegs, units[k].DeviceRegs) << k;
        EXPECT_EQ(d.value[k].WCR, units[k].WCR) << k;
    }
    auto p = ModFile_DecodePer(ModFile_EncodePer(units));
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value[3].IER, units[3].IER);
    EXPECT_EQ(p.value[3].AR1, 0) << "no address registers in a controller record";
}

TEST(ModuleFile, BadRecordsGiveTheirFaultAndNoValues) {
    // "#323/0" is one short of 324, and "A" is not a binary digit.
    EXPECT_EQ(ModFile_DecodeCpu("#323/0").fault, RleFault::BadLength);
    EXPECT_EQ(ModFile_DecodeCpu("#323/0A").fault, RleFault::BadLiteral);
    // A 1344-character record is the wrong length for DMA; an empty record has length 0.
    EXPECT_EQ(ModFile_DecodeDma("#1344/0").fault, RleFault::BadLength) << "a .kp file as .dma";
    EXPECT_EQ(ModFile_DecodePer("").fault, RleFault::BadLength);
    EXPECT_EQ(MemFile_DecodeLine("#2047/0g").fault, RleFault::BadLiteral);
}

TEST(ModuleFile, DigitsOtherThanOneReadAsZero) {
    // "2" passes the record check; as a bit it is not set.
    auto r = ModFile_DecodeCpu("2222222222222221#308/0");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.R[0], 0x0001);
}

TEST(ModuleFile, MemoryLinesKeepLetterCase) {
    std::string rows = std::string(2040, '0') + "00a5FFfe";
    auto back = MemFile_DecodeLine(MemFile_EncodeLine(rows));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, rows);
    // Run counts are decimal with leading zeros allowed, so "#0002040/0" gives 2040 zeros, then
    // "#6/a" six a's and "00".
    EXPECT_EQ(MemFile_DecodeLine("#0002040/0#6/a00").value, std::string(2040, '0') + "aaaaaa00")
        << "hand-made runs with leading zeros";
}

}  // namespace
}  // namespace drimo
