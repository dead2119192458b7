#pragma once

// Temporary stand-in for the memory image and its word access, which are being written
// elsewhere; the memory module reaches the image only through these two calls. To be replaced by
// the real image header.

#include <array>
#include <cstdint>

namespace drimo {

struct MemoryWords {
    std::array<uint16_t, 65536> words{};
};

inline uint16_t Mem_ReadWord(const MemoryWords& m, uint16_t address) { return m.words[address]; }
inline void Mem_WriteWord(MemoryWords& m, uint16_t address, uint16_t value) {
    m.words[address] = value;
}

}  // namespace drimo
