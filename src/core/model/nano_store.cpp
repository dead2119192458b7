#include <cstddef>

#include "core/model/micro_stores.h"

// The nanoprogrammed unit: for every microprogram address a nano address (NanoIndexTable,
// thirteen two-digit entries to a string), and the distinct vertical words (NanoStore, nine to a
// string). Through the two tables every address 000 to 130 reaches the word VerticalStore holds.

namespace drimo {

constexpr std::array<std::string_view, kNanoIndexStrings> NanoIndexTable = {
    "00 01 02 03 04 00 01 05 02 06 04 07 08",  // 1: 000 to 00C
    "09 0A 0B 78 0D 0E 0F 78 10 02 11 12 13",  // 2: 00D to 019
    "14 15 16 13 17 18 19 0B 1A 0D 0E 0F 1A",  // 3: 01A to 026
    "10 1B 1C 13 1D 1E 1F 20 17 18 1C 21 17",  // 4: 027 to 033
    "18 0D 22 17 18 23 21 17 18 0D 24 17 18",  // 5: 034 to 040
    "25 21 17 18 0D 26 17 18 27 28 29 1B 1C",  // 6: 041 to 04D
    "1D 13 17 18 29 27 2A 02 11 12 13 17 18",  // 7: 04E to 05A
    "2B 17 18 1C 77 2D 17 18 0D 2C 2E 17 18",  // 8: 05B to 067
    "0D 2C 2F 17 18 1C 30 17 18 1C 31 17 18",  // 9: 068 to 074
    "1C 77 32 17 18 1C 77 33 17 18 1C 77 34",  // 10: 075 to 081
    "17 18 1C 77 35 17 18 1C 36 17 18 1C 37",  // 11: 082 to 08E
    "17 18 1C 38 17 18 1C 39 17 18 1C 3A 17",  // 12: 08F to 09B
    "18 1C 3B 17 18 1C 3C 17 18 1C 3D 17 18",  // 13: 09C to 0A8
    "3E 3F 40 3F 41 3F 42 3F 43 3F 44 3F 45",  // 14: 0A9 to 0B5
    "3F 46 3F 47 3F 48 3F 49 3F 4A 3F 4B 3F",  // 15: 0B6 to 0C2
    "4C 3F 4D 4E 01 4F 17 18 50 20 27 28 29",  // 16: 0C3 to 0CF
    "52 1D 53 29 27 2A 02 54 17 18 29 27 2A",  // 17: 0D0 to 0DC
    "02 55 29 27 2A 02 54 18 74 17 18 56 18",  // 18: 0DD to 0E9
    "57 18 58 18 59 18 5A 18 5B 18 75 18 76",  // 19: 0EA to 0F6
    "18 17 18 5C 5D 5E 01 51 01 5F 51 27 28",  // 20: 0F7 to 103
    "29 52 1D 27 28 29 60 1D 61 62 63 64 65",  // 21: 104 to 110
    "66 67 66 68 67 66 69 67 66 6A 67 6B 6C",  // 22: 111 to 11D
    "6D 12 6E 6F 67 70 6F 67 4D 6E 71 72 0F",  // 23: 11E to 12A
    "02 54 73 18 79 18 00 00 00 00 00 00 00",  // 24: 12B to 137
};

constexpr std::array<std::string_view, kNanoStoreStrings> NanoStore = {
    "000A 0009 0056 004C 002D 7C0B 004D 005F 74FA",  // 1: 00 to 08
    "5000 4E00 0014 7E15 0010 0003 0029 0004 0051",  // 2: 09 to 11
    "0054 0023 7E1E 0006 0002 7AFA 7E00 4C00 7E28",  // 3: 12 to 1A
    "0015 000F 0057 7E2F 0060 7EFA 0025 0024 0017",  // 4: 1B to 23
    "0027 0019 0028 000C 0031 000D 002E 0032 0011",  // 5: 24 to 2C
    "0035 0036 0037 0038 0039 003A 003C 003D 003B",  // 6: 2D to 35
    "003E 003F 0040 0041 0042 0043 0044 0045 6EC5",  // 7: 36 to 3E
    "7EC9 6CC5 6AC5 68C5 66C5 64C5 62C5 60C5 5EC5",  // 8: 3F to 47
    "5CC5 5AC5 58C5 56C5 54C5 0000 004A 002A 0061",  // 9: 48 to 50
    "0030 000B 7EC5 004E 0050 001B 001C 001D 001E",  // 10: 51 to 59
    "001F 0020 72FD 74FD 7F02 7D02 000E 7126 7519",  // 11: 5A to 62
    "7316 7713 791C 005C 7F29 0063 0065 0064 0022",  // 12: 63 to 6B
    "5323 0058 0047 0062 005A 0066 005D 0021 0069",  // 13: 6C to 74
    "0068 0067 0012 7E16 006A 0000 0000 0000 0000",  // 14: 75 to 7D
};

namespace {

constexpr std::array<uint8_t, kNanoIndexSize> DecodeNanoIndex() {
    std::array<uint8_t, kNanoIndexSize> out{};
    for (int a = 0; a < kNanoIndexSize; ++a) {
        out[static_cast<std::size_t>(a)] = static_cast<uint8_t>(
            store_text::HexValue(store_text::Item(NanoIndexTable, kNanoIndexPerString, 2, a)));
    }
    return out;
}

constexpr std::array<VerticalStoreWord, kNanoStoreSize> DecodeNanoStore() {
    std::array<VerticalStoreWord, kNanoStoreSize> out{};
    for (int n = 0; n < kNanoStoreSize; ++n) {
        const auto w = static_cast<uint16_t>(
            store_text::HexValue(store_text::Item(NanoStore, kNanoStorePerString, 4, n)));
        out[static_cast<std::size_t>(n)] = {w, DecodeVerticalWord(w)};
    }
    return out;
}

}  // namespace

constexpr std::array<uint8_t, kNanoIndexSize> NanoIndexDecoded = DecodeNanoIndex();
constexpr std::array<VerticalStoreWord, kNanoStoreSize> NanoStoreDecoded = DecodeNanoStore();

int NanoIndexAt(int address) {
    if (address < 0 || address >= kNanoIndexSize) return -1;
    return NanoIndexDecoded[static_cast<std::size_t>(address)];
}

const VerticalStoreWord* NanoStoreWordAt(int nanoAddress) {
    if (nanoAddress < 0 || nanoAddress >= kNanoStoreSize) return nullptr;
    return &NanoStoreDecoded[static_cast<std::size_t>(nanoAddress)];
}

std::string_view NanoIndexText(int address) {
    if (address < 0 || address >= kNanoIndexSize) return {};
    return store_text::Item(NanoIndexTable, kNanoIndexPerString, 2, address);
}

std::string_view NanoStoreWordText(int nanoAddress) {
    if (nanoAddress < 0 || nanoAddress >= kNanoStoreSize) return {};
    return store_text::Item(NanoStore, kNanoStorePerString, 4, nanoAddress);
}

}  // namespace drimo
