/*
 * Converts module register values to and from their bit texts, and those texts to and from the
 * run-length records built from them. Each register becomes 16 characters, most significant bit
 * first, and a record is the Rle encoding of that text at the kind's fixed length. Decoders always
 * pass the record through Expand first and read fixed offsets only from a text that passed the
 * check. The offsets in the readers must therefore match the order in which the Append functions
 * write.
 */
#include "core/statefiles/module_file.h"

#include "core/model/notation.h"

namespace drimo {
namespace {

// WriteBits16 fills exactly 16 characters with no terminator, so the length is given to append.
void AppendWordBits(std::string& out, uint16_t word) {
    char bits[16];
    WriteBits16(word, bits);
    out.append(bits, 16);
}
// A field of a record that passed the check; only "1" counts as a set bit.
uint16_t ReadWordBits(std::string_view text, std::size_t pos) {
    return BitsToWord(text.substr(pos, 16));
}
uint8_t ReadBit(std::string_view text, std::size_t pos) {
    return text[pos] == '1' ? 1 : 0;
}

// Unit block lengths: CR and SR take 32 characters, 16 device pairs of 17 (valid bit plus word)
// take 272, and DR and IER take 32, giving 336. DMA units add AR1, AR2 and WCR for 384, so four
// units make 1536 and 1344 characters.
constexpr std::size_t kDmaBlock = 384;
constexpr std::size_t kPerBlock = 336;

// The write order fixes ReadUnit's offsets: changing it means moving those offsets, and kDmaBlock
// or kPerBlock, with it.
void AppendUnit(std::string& out, const IoUnitModuleRegisters& u, bool dma) {
    AppendWordBits(out, u.CR);
    AppendWordBits(out, u.SR);
    for (int i = 0; i < 16; ++i) {
        // Any valid value other than 1 is written as "0".
        out += u.DeviceValid[i] == 1 ? '1' : '0';
        AppendWordBits(out, u.DeviceRegs[i]);
    }
    AppendWordBits(out, u.DR);
    AppendWordBits(out, u.IER);
    if (dma) {
        AppendWordBits(out, u.AR1);
        AppendWordBits(out, u.AR2);
        AppendWordBits(out, u.WCR);
    }
}

IoUnitModuleRegisters ReadUnit(std::string_view text, std::size_t base, bool dma) {
    IoUnitModuleRegisters u;
    u.CR = ReadWordBits(text, base);
    u.SR = ReadWordBits(text, base + 16);
    for (std::size_t i = 0; i < 16; ++i) {
        // Device i starts at 32 + 17i: its valid bit is there and its word fills the next 16
        // characters. Device 15 therefore occupies 287 to 303, so DR starts at 304.
        u.DeviceValid[i] = ReadBit(text, base + 32 + 17 * i);
        u.DeviceRegs[i] = ReadWordBits(text, base + 33 + 17 * i);
    }
    u.DR = ReadWordBits(text, base + 304);
    u.IER = ReadWordBits(text, base + 320);
    if (dma) {
        u.AR1 = ReadWordBits(text, base + 336);
        u.AR2 = ReadWordBits(text, base + 352);
        u.WCR = ReadWordBits(text, base + 368);
    }
    return u;
}

// The expanded text of a record that passed the check, or the fault.
ModRecordResult<std::string> Expand(std::string_view record, std::string_view kind,
                                    std::size_t length) {
    ModRecordResult<std::string> r;
    r.fault = Rle_Validate(record, length, kind);
    // Rle_Decode runs only when Rle_Validate reports no fault; a failed record leaves value empty.
    if (r.ok()) r.value = Rle_Decode(record, length);
    return r;
}

ModRecordResult<IoGroupModuleRegisters> DecodeGroup(std::string_view record, bool dma) {
    ModRecordResult<IoGroupModuleRegisters> r;
    auto text = dma ? Expand(record, kRleKindDma, kRleLengthDma)
                    : Expand(record, kRleKindPer, kRleLengthPer);
    r.fault = text.fault;
    if (!r.ok()) return r;
    const std::size_t block = dma ? kDmaBlock : kPerBlock;
    // Unit k of the group starts at block × k, e.g. DMA unit 2 at 768 and controller unit 2 at
    // 672.
    for (std::size_t k = 0; k < 4; ++k) r.value[k] = ReadUnit(text.value, block * k, dma);
    return r;
}

}  // namespace

std::string ModFile_CpuText(const CpuModuleRegisters& regs) {
    std::string text;
    text.reserve(kRleLengthCpu);
    for (uint16_t r : regs.R) AppendWordBits(text, r);
    AppendWordBits(text, regs.SP);
    AppendWordBits(text, regs.PC);
    AppendWordBits(text, regs.PSW);
    AppendWordBits(text, regs.IVTP);
    // IMR bits go highest first, bit 3 at offset 320 and bit 0 at 323, after 16 × 16 + 4 × 16 =
    // 320 characters, for 324 in all.
    for (int bit = 3; bit >= 0; --bit) text += regs.IMR[bit] == 1 ? '1' : '0';
    return text;
}

std::string ModFile_DmaText(const IoGroupModuleRegisters& units) {
    std::string text;
    text.reserve(kRleLengthDma);
    for (const auto& u : units) AppendUnit(text, u, true);
    return text;
}

std::string ModFile_PerText(const IoGroupModuleRegisters& units) {
    std::string text;
    text.reserve(kRleLengthPer);
    for (const auto& u : units) AppendUnit(text, u, false);
    return text;
}

std::string ModFile_EncodeCpu(const CpuModuleRegisters& regs) {
    return Rle_Encode(ModFile_CpuText(regs), kRleLengthCpu);
}
std::string ModFile_EncodeDma(const IoGroupModuleRegisters& units) {
    return Rle_Encode(ModFile_DmaText(units), kRleLengthDma);
}
std::string ModFile_EncodePer(const IoGroupModuleRegisters& units) {
    return Rle_Encode(ModFile_PerText(units), kRleLengthPer);
}

ModRecordResult<CpuModuleRegisters> ModFile_DecodeCpu(std::string_view record) {
    ModRecordResult<CpuModuleRegisters> r;
    auto text = Expand(record, kRleKindCpu, kRleLengthCpu);
    r.fault = text.fault;
    if (!r.ok()) return r;
    const std::string_view t = text.value;
    for (std::size_t k = 0; k < 16; ++k) r.value.R[k] = ReadWordBits(t, 16 * k);
    r.value.SP = ReadWordBits(t, 256);
    r.value.PC = ReadWordBits(t, 272);
    r.value.PSW = ReadWordBits(t, 288);
    r.value.IVTP = ReadWordBits(t, 304);
    // This reverses the write order: character 320 + i is IMR bit 3 - i.
    for (std::size_t i = 0; i < 4; ++i) r.value.IMR[3 - i] = ReadBit(t, 320 + i);
    return r;
}

ModRecordResult<IoGroupModuleRegisters> ModFile_DecodeDma(std::string_view record) {
    return DecodeGroup(record, true);
}

ModRecordResult<IoGroupModuleRegisters> ModFile_DecodePer(std::string_view record) {
    return DecodeGroup(record, false);
}

// The 16 rows' texts are expected back to back, 128 characters each, making the 2048-character
// line.
std::string MemFile_EncodeLine(std::string_view sixteenRows) {
    return Rle_Encode(sixteenRows, kRleLengthMem);
}

ModRecordResult<std::string> MemFile_DecodeLine(std::string_view record) {
    return Expand(record, kRleKindMem, kRleLengthMem);
}

}  // namespace drimo
