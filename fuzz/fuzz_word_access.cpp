// Arbitrary text into the notation helpers and the memory word access: nothing may crash, a
// refused write changes nothing, an accepted one reads back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/model/memory_image.h"
#include "core/model/notation.h"
#include "core/model/word_access.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The first floor(size/2) bytes are the address and the rest the value; for example, size 5
    // gives 2 and 3.
    const std::size_t cut = size / 2;
    const std::string_view address = all.substr(0, cut), value = all.substr(cut);

    (void)drimo::Fmt_BinToHex4(all);
    (void)drimo::Fmt_HexToBin16(all);
    (void)drimo::Fmt_BinIncDec(address, value);
    (void)drimo::Fmt_BinToLong(all);
    (void)drimo::Fmt_BinToInt(all);
    drimo::HexEntryState entry{std::string(all), {}, 0, {}};
    drimo::Fmt_PadHex4(entry);

    // The image is static, so writes pile up across inputs; the copy taken before each write lets
    // a refused write be checked against the state just before it.
    static drimo::MemoryImage image;
    const drimo::MemoryImage before = image;
    const auto error = drimo::Mem_WriteWord(image, address, value);
    if (error) {
        if (!(image == before)) std::abort();
    } else {
        // An accepted write must read back the same text, both through the parsed hex address and
        // through its bit-string form.
        const auto a = drimo::ParseHexAddress(address);
        if (!a || image.WordText(*a) != value) std::abort();
        if (drimo::Mem_ReadWord(image, drimo::WordToBits(*a)).word != value) std::abort();
    }
    (void)image.SetRowText(static_cast<int>(size % 2050), all);
    (void)drimo::Mem_ReadWord(image, all);
    return 0;
}
