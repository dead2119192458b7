#pragma once
// The object code: one record per assembled word, naming the address the word is for.
#include <cstdint>
#include <string>
#include <vector>

namespace drimo {

inline constexpr int kMaxRecordIndex = 61439;  // also the highest address a record may name

// The content of a record: for type "K" the word; for type "L" the high byte of the branch
// word (its opcode bits) and the number of the undefined-label entry that supplies the rest.
struct RecordBits {
    uint16_t word = 0;
    uint32_t labelEntry = 0;
};

struct ObjectCodeRecord {
    bool written = false;
    uint16_t index = 0;
    uint16_t address = 0;
    char type = '0';
    RecordBits bits;

    // The 25-character record text: index and address as 4 hexadecimal digits, the type,
    // then 16 bits ("K") or 8 opcode bits and the entry in 8 decimal digits ("L"). A record
    // never written reads as 25 "0".
    std::string Text() const;
};

// Room for the records 0 to 61439, in the order of their index.
class ObjectCodeTable {
  public:
    void Reset() { records_.clear(); }
    const ObjectCodeRecord& At(int index) const;
    void Put(const ObjectCodeRecord& record);

  private:
    std::vector<ObjectCodeRecord> records_;
};

}  // namespace drimo
