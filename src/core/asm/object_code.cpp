/*
 * Keeps the object-code records in a table indexed by record number and formats each record as a
 * fixed-width text. ASM_f_Mem is the single access path. "rd" copies a record into
 * CurrentObjectRecord, and "wr" builds a written record from the arguments and stores it. Reading
 * an index that was never written yields a default record whose written flag is false.
 */
#include "core/asm/object_code.h"

#include <cctype>

#include "core/asm/assembler.h"
#include "core/model/notation.h"

namespace drimo {

std::string ObjectCodeRecord::Text() const {
    if (!written) return std::string(25, '0');
    std::string out = Fmt_LongToHex4(index) + Fmt_LongToHex4(address);
    out.push_back(type);
    const std::string word = WordToBits(bits.word);
    if (type == 'L') {
        out += word.substr(0, 8);
        // The entry is taken modulo 10^8 and zero-padded to 8 digits. A type "L" record is then 4
        // + 4 + 1 + 8 + 8 = 25 characters, the same as a type "K" record at 4 + 4 + 1 + 16.
        std::string entry = std::to_string(bits.labelEntry % 100000000u);
        out += std::string(8 - entry.size(), '0') + entry;
    } else {
        out += word;
    }
    return out;
}

const ObjectCodeRecord& ObjectCodeTable::At(int index) const {
    static const ObjectCodeRecord kEmpty;
    // Out-of-range indexes, including any past the highest one stored, return a shared default
    // record.
    if (index < 0 || static_cast<size_t>(index) >= records_.size()) return kEmpty;
    return records_[static_cast<size_t>(index)];
}

void ObjectCodeTable::Put(const ObjectCodeRecord& record) {
    // The vector grows to fit the index, and any gap is filled with unwritten records. Storing the
    // same index again overwrites the earlier record.
    if (record.index >= records_.size()) records_.resize(record.index + 1u);
    records_[record.index] = record;
}

bool Assembler::ASM_f_Mem(std::string_view action, int64_t index, int64_t address, char type,
                          const RecordBits& bits) {
    if (action == "rd" || action == "wr") {
        // Index and address share one bound. "rd" still checks the address, so callers pass 0 for
        // it.
        if (index < 0 || address < 0 || index > kMaxRecordIndex || address > kMaxRecordIndex)
            return false;
        if (action == "rd") {
            CurrentObjectRecord = ObjectCode.At(static_cast<int>(index));
            return true;
        }
        ObjectCodeRecord rec;
        rec.written = true;
        rec.index = static_cast<uint16_t>(index);
        rec.address = static_cast<uint16_t>(address);
        // The type is upper-cased, so 'l' is stored and later matched as 'L'.
        rec.type = static_cast<char>(std::toupper(static_cast<unsigned char>(type)));
        rec.bits = bits;
        ObjectCode.Put(rec);
        return true;
    }
    // Any action other than "rd" or "wr" produces a message and returns false.
    ASM_AppendMessage(
        IsSerbian()
            ? "Neregularan rad procedure ASM_f_Mem: akcija = " + std::string(action) + " !"
            : "Illegal procedure opeartion ASM_f_Mem: action = " + std::string(action) + " !");
    return false;
}

}  // namespace drimo
