// The second pass: resolving forward labels and completing the branch words that wait for them.
#include <string>

#include "core/asm/assembler.h"

namespace drimo {

// Resolves each undefined-label entry by a linear name search over LabelTable entries 1 to
// LabelCount, copying the first match's address. Each type 'L' record is then rewritten as type
// 'K' with an 8-bit relative displacement. The pass stops at the first range or access failure.
// Records patched before that failure stay rewritten.
bool Assembler::ASM_RunPass2() {
    int undeclared = 0;
    // With no undefined-label entries, the pass goes straight to patching records.
    if (UndefinedLabelCount > 0) {
        if (LabelCount == 0) {
            ASM_AppendMessage(
                "Fatal: " +
                Tr("(2. prolaz) Broj deklarisanih labela je 0, a postoje referenciranja labela !",
                   "(2. prolaz) Broj deklarisanih labela je 0, a postoje referenciranja labela !",
                   "(2nd pass) The number of declared labels is 0 and there is a reference to a "
                   "label !"));
            ++FatalCount;
            return false;
        }
        for (int k = 1; k <= UndefinedLabelCount; ++k) {
            LabelEntry& entry = UndefinedLabelTable[static_cast<size_t>(k)];
            bool found = false;
            for (int i = 1; i <= LabelCount; ++i) {
                if (LabelTable[static_cast<size_t>(i)].Name == entry.Name) {
                    entry.Address = LabelTable[static_cast<size_t>(i)].Address;
                    found = true;
                    break;
                }
            }
            if (found) continue;
            ASM_AppendMessage("Fatal: " +
                              Tr("(2. prolaz) Labela " + entry.Name + " nije deklarisana !",
                                 "(2. prolaz) Labela " + entry.Name + " nije deklarisana !",
                                 "(2nd pass) Undeclared label " + entry.Name + " !"));
            ++FatalCount;
            ++undeclared;
            // Every undeclared label is reported and counted as fatal. The search gives up once 11
            // have been found.
            if (undeclared > 10) return false;
        }
    }
    // If any label is undeclared, no record is patched.
    if (undeclared > 0) return false;

    for (int j = 0; j < ObjectRecordCount; ++j) {
        if (!ASM_f_Mem("rd", j, 0)) {
            ASM_AppendMessage(Tr("(2. prolaz) Neregularno citanje objektnog koda !",
                                 "(2. prolaz) Neregularno čitanje objektnog koda !",
                                 "(2nd pass) Object code reading failure !"));
            return false;
        }
        const ObjectCodeRecord rec = CurrentObjectRecord;
        if (rec.type != 'L') continue;
        const uint32_t e = rec.bits.labelEntry;
        // An entry number outside 1 to kLabelCapacity gives a target of -1.
        const int32_t target = (e >= 1 && e <= static_cast<uint32_t>(kLabelCapacity))
                                   ? UndefinedLabelTable[e].Address
                                   : -1;
        // The displacement is measured from the word after the branch. A branch at address 16 to
        // address 8 gives 8 - 17 = -9, stored as low byte 0xF7.
        const int d = target - (rec.address + 1);
        if (d < -128 || d > 127) {
            ASM_AppendMessage(
                "Fatal: " +
                Tr("Neispravan opseg pri generisanju adrese labele (-128/127, -x.80/x.7F) !",
                   "Neispravan opseg pri generisanju adrese labele (-128/127, -x.80/x.7F) !",
                   "Illegal range during label address generation (-128/127, -x.80/x.7F) !"));
            ++FatalCount;
            return false;
        }
        // The record's high byte, the opcode bits, is kept and the displacement's low byte is
        // added. The record is written back at the same index and address as type 'K' with
        // labelEntry 0.
        const RecordBits bits{
            static_cast<uint16_t>((rec.bits.word & 0xFF00u) | (static_cast<unsigned>(d) & 0xFFu)),
            0};
        if (!ASM_f_Mem("wr", rec.index, rec.address, 'K', bits)) {
            ASM_AppendMessage(Tr("(2. prolaz) Neregularan upis objektnog koda !",
                                 "(2. prolaz) Neregularan upis objektnog koda !",
                                 "(2nd pass) Object code writing failure !"));
            return false;
        }
    }
    return true;
}

}  // namespace drimo
