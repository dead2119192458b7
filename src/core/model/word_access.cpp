/*
 * Implements the text-addressed word access declared in the header: a read parses a bit-string
 * address, a write parses a hex address, and each refusal fills a MemAccessError whose code
 * decides which fields the report shows. The default image is built in three steps: clear the live
 * memory, write kDefaultProgram word by word, then copy the result to the start image.
 * Mem_LoadDefaultImage runs the caller's start hook only after that copy exists.
 */
#include "core/model/word_access.h"

namespace drimo {

std::string Mem_ErrorReport(const MemAccessError& error, int64_t sys_time) {
    const std::string gap = "\n\n";
    std::string r = "Greška:    " + error.code;
    r += gap + "Greška pri radu sa datotekom sadržaja memorije";
    r += gap + "adr = " + std::to_string(error.adr) + "   adrd = " + std::to_string(error.adrd);
    r += gap + "adrw = " + std::to_string(error.adrw) + "   sys_time = " + std::to_string(sys_time);
    r += gap + "value$_50 = " + error.value50;
    // M1 failures never fetch a row, so their report leaves the pom line out; an M2 address
    // failure still shows it, empty.
    if (error.code != "M1") r += gap + "pom$ = " + error.pom;
    return r;
}

MemReadResult Mem_ReadWord(const MemoryImage& rows, std::string_view address) {
    MemReadResult result;
    const auto a = ParseBitAddress(address);
    if (!a) {
        MemAccessError e;
        e.failure = MemFailure::BadAddress;
        e.code = "M1";
        e.input = std::string(address);
        result.error = std::move(e);
        return result;
    }
    result.word = std::string(rows.WordText(*a));
    return result;
}

std::optional<MemAccessError> Mem_WriteWord(MemoryImage& rows, std::string_view address,
                                            std::string_view value) {
    MemAccessError e;
    const auto a = ParseHexAddress(address);
    if (!a) {
        e.failure = MemFailure::BadAddress;
        e.code = "M2";
        e.input = std::string(address);
        return e;
    }
    if (!rows.SetWordText(*a, value)) {
        // Position within the row; with 32 words to a row (rows of 128 characters, 4 per word),
        // address 0x0125 gives w = 5.
        const int w = *a % MemoryImage::kWordsPerRow;
        const std::string_view row = rows.RowText(MemoryImage::RowOf(*a));
        e.failure = MemFailure::BadValue;
        e.code = "M2A";
        e.input = std::string(value);
        e.adr = *a;
        e.adrd = MemoryImage::RowOf(*a);
        e.adrw = w;
        e.value50 = std::string(row.substr(0, 50));
        // pom holds the 4 * w characters of the row that come before the refused word, so for w =
        // 0 it is empty.
        e.pom = std::string(row.substr(0, static_cast<std::size_t>(4 * w)));
        return e;
    }
    return std::nullopt;
}

void Mem_Clear(MemoryImage& rows) {
    rows.Clear();
}

void Mem_WriteDefaultImage(MemoryImages& memory) {
    Mem_Clear(memory.MemoryRows);
    for (const MemoryWord& w : kDefaultProgram) memory.MemoryRows.SetWord(w.address, w.value);
    // The copy is taken after the writes, so Clear brings back the default program rather than an
    // empty memory.
    memory.InitialMemoryImage = memory.MemoryRows;
}

void Mem_LoadDefaultImage(MemoryImages& memory, const DefaultImageStartHook& startFromDefaults) {
    Mem_WriteDefaultImage(memory);
    if (startFromDefaults) startFromDefaults();
}

}  // namespace drimo
