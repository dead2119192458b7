#include <cstddef>

#include "core/model/micro_stores.h"

// The vertical microprogram: 306 words of 4 hexadecimal digits, nine to a string (000 to 130 are
// the program, 131 a filler).

namespace drimo {

constexpr std::array<std::string_view, kVerticalStoreStrings> VerticalStore = {
    "000A 0009 0056 004C 002D 000A 0009 7C0B 0056",  // 1: 000 to 008
    "004D 002D 005F 74FA 5000 4E00 0014 7E16 0010",  // 2: 009 to 011
    "0003 0029 7E16 0004 0056 0051 0054 0023 7E1E",  // 3: 012 to 01A
    "0006 0002 0023 7AFA 7E00 4C00 0014 7E28 0010",  // 4: 01B to 023
    "0003 0029 7E28 0004 0015 000F 0023 0057 7E2F",  // 5: 024 to 02C
    "0060 7EFA 7AFA 7E00 000F 0025 7AFA 7E00 0010",  // 6: 02D to 035
    "0024 7AFA 7E00 0017 0025 7AFA 7E00 0010 0027",  // 7: 036 to 03E
    "7AFA 7E00 0019 0025 7AFA 7E00 0010 0028 7AFA",  // 8: 03F to 047
    "7E00 000C 0031 000D 0015 000F 0057 0023 7AFA",  // 9: 048 to 050
    "7E00 000D 000C 002E 0056 0051 0054 0023 7AFA",  // 10: 051 to 059
    "7E00 0032 7AFA 7E00 000F 0012 0035 7AFA 7E00",  // 11: 05A to 062
    "0010 0011 0036 7AFA 7E00 0010 0011 0037 7AFA",  // 12: 063 to 06B
    "7E00 000F 0038 7AFA 7E00 000F 0039 7AFA 7E00",  // 13: 06C to 074
    "000F 0012 003A 7AFA 7E00 000F 0012 003C 7AFA",  // 14: 075 to 07D
    "7E00 000F 0012 003D 7AFA 7E00 000F 0012 003B",  // 15: 07E to 086
    "7AFA 7E00 000F 003E 7AFA 7E00 000F 003F 7AFA",  // 16: 087 to 08F
    "7E00 000F 0040 7AFA 7E00 000F 0041 7AFA 7E00",  // 17: 090 to 098
    "000F 0042 7AFA 7E00 000F 0043 7AFA 7E00 000F",  // 18: 099 to 0A1
    "0044 7AFA 7E00 000F 0045 7AFA 7E00 6EC5 7EC9",  // 19: 0A2 to 0AA
    "6CC5 7EC9 6AC5 7EC9 68C5 7EC9 66C5 7EC9 64C5",  // 20: 0AB to 0B3
    "7EC9 62C5 7EC9 60C5 7EC9 5EC5 7EC9 5CC5 7EC9",  // 21: 0B4 to 0BC
    "5AC5 7EC9 58C5 7EC9 56C5 7EC9 54C5 7EC9 0000",  // 22: 0BD to 0C5
    "004A 0009 002A 7AFA 7E00 0061 7EFA 000C 0031",  // 23: 0C6 to 0CE
    "000D 000B 0057 7EC5 000D 000C 002E 0056 004E",  // 24: 0CF to 0D7
    "7AFA 7E00 000D 000C 002E 0056 0050 000D 000C",  // 25: 0D8 to 0E0
    "002E 0056 004E 7E00 0069 7AFA 7E00 001B 7E00",  // 26: 0E1 to 0E9
    "001C 7E00 001D 7E00 001E 7E00 001F 7E00 0020",  // 27: 0EA to 0F2
    "7E00 0068 7E00 0067 7E00 7AFA 7E00 72FD 74FD",  // 28: 0F3 to 0FB
    "7F02 0009 0030 0009 7D02 0030 000C 0031 000D",  // 29: 0FC to 104
    "000B 0057 000C 0031 000D 000E 0057 7126 7519",  // 30: 105 to 10D
    "7316 7713 791C 005C 7F29 005C 0063 7F29 005C",  // 31: 10E to 116
    "0065 7F29 005C 0064 7F29 0022 5323 0058 0054",  // 32: 117 to 11F
    "0047 0062 7F29 005A 0062 7F29 0000 0047 0066",  // 33: 120 to 128
    "005D 0029 0056 004E 0021 7E00 006A 7E00 0000",  // 34: 129 to 131
};

namespace {

constexpr std::array<VerticalStoreWord, kVerticalStoreSize> DecodeVerticalStore() {
    std::array<VerticalStoreWord, kVerticalStoreSize> out{};
    for (int a = 0; a < kVerticalStoreSize; ++a) {
        const auto w = static_cast<uint16_t>(
            store_text::HexValue(store_text::Item(VerticalStore, kVerticalStorePerString, 4, a)));
        out[static_cast<std::size_t>(a)] = {w, DecodeVerticalWord(w)};
    }
    return out;
}

}  // namespace

constexpr std::array<VerticalStoreWord, kVerticalStoreSize> VerticalStoreDecoded =
    DecodeVerticalStore();

const VerticalStoreWord* VerticalStoreWordAt(int address) {
    if (address < 0 || address >= kVerticalStoreSize) return nullptr;
    return &VerticalStoreDecoded[static_cast<std::size_t>(address)];
}

std::string_view VerticalStoreWordText(int address) {
    if (address < 0 || address >= kVerticalStoreSize) return {};
    return store_text::Item(VerticalStore, kVerticalStorePerString, 4, address);
}

}  // namespace drimo
