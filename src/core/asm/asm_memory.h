#pragma once
// What the assembler needs of the machine's memory images. The application adapts the
// model's memory (live image, its backup and the initial image that Clear restores) to it;
// tests use a plain one.
#include <cstdint>
#include <vector>

namespace drimo {

// A whole memory image as words: 65536 entries, index = address.
using MemWords = std::vector<uint16_t>;
inline constexpr size_t kMemWords = 65536;

class AsmMemory {
public:
    virtual ~AsmMemory() = default;
    virtual void Mem_Clear() = 0;                                   // live image all zero
    virtual void Mem_WriteWord(uint16_t address, uint16_t value) = 0;  // one live word
    virtual void BackupFromLive() = 0;                              // MemoryBackup := MemoryRows
    virtual void InitialFromLive() = 0;                             // InitialMemoryImage := MemoryRows
};

// The three images held as words; enough for tests and tools.
class PlainAsmMemory : public AsmMemory {
public:
    MemWords rows = MemWords(kMemWords, 0);
    MemWords backup = MemWords(kMemWords, 0);
    MemWords initial = MemWords(kMemWords, 0);

    void Mem_Clear() override { rows.assign(kMemWords, 0); }
    void Mem_WriteWord(uint16_t address, uint16_t value) override { rows[address] = value; }
    void BackupFromLive() override { backup = rows; }
    void InitialFromLive() override { initial = rows; }
};

}  // namespace drimo
