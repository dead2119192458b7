// The loader: the object code into the live memory, or into the image of a memory file.
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/mem_file.h"
#include "core/model/notation.h"

namespace drimo {

// Every record is read before any word is written, so a load that fails changes nothing.
bool Assembler::ASM_LoadObjectCode(MemoryImage& rows) {
    std::vector<ObjectCodeRecord> records;
    records.reserve(static_cast<size_t>(ObjectRecordCount));
    for (int i = 0; i < ObjectRecordCount; ++i) {
        if (!ASM_f_Mem("rd", i, 0)) {
            ASM_AppendMessage(Tr("Neregularno citanje objektnog koda !",
                                 "Neregularno čitanje objektnog koda !",
                                 "Object code reading failure !"));
            return false;
        }
        records.push_back(CurrentObjectRecord);
    }
    for (const ObjectCodeRecord& r : records) {
        // Addresses and words of the records are always four digits, so the write cannot fail.
        (void)Mem_WriteWord(rows, WordToHex(r.address), WordToHex(r.bits.word));
    }
    return true;
}

std::string Assembler::ProposedMemFileName(std::string_view fileLabel) {
    const std::string n(fileLabel);
    for (size_t i = n.size(); i-- > 0;) {
        if (n[i] == '.') return n.substr(0, i) + ".mem";
        if (n[i] == '\\' || n[i] == '/') return n + "a.mem";
    }
    return n + ".mem";
}

bool Assembler::ASM_MakeMemFile(const std::string& fileLabel, const MemFileDialogFn& dialog,
                                MemoryImages& memory, AsmCommandOutcome& outcome) {
    const std::string notCreated =
        Tr("Izlazna datoteka nije kreirana !", "Izlazna datoteka nije kreirana !",
           "Output file not created !");
    MemoryImage image;  // the program over an all-zero memory
    if (!ASM_LoadObjectCode(image)) {
        ASM_AppendMessage(Tr("Neuspesno formiranje objektnog koda !",
                             "Neuspešno formiranje objektnog koda !",
                             "Object code generation failure !"));
        ASM_AppendMessage(notCreated);
        return false;
    }
    memory.MemoryBackup = image;
    const std::string path =
        dialog ? dialog({true, "Save MEM file", ProposedMemFileName(fileLabel)}) : std::string();
    if (path.empty()) {
        ASM_AppendMessage(notCreated);
        return false;
    }
    for (AsmBox& b : Asm_WriteMemFile(path, image)) outcome.boxes.push_back(std::move(b));
    return true;
}

bool Assembler::ASM_UpdateMemFile(const MemFileDialogFn& dialog, MemoryImages& memory,
                                  AsmCommandOutcome& outcome) {
    const std::string notModified =
        Tr("Izlazna datoteka nije promenjena !", "Izlazna datoteka nije promenjena !",
           "Output file not modified !");
    const std::string path = dialog ? dialog({false, "Open MEM file", ""}) : std::string();
    if (path.empty()) {
        ASM_AppendMessage(notModified);
        return false;
    }
    MemoryImage image;
    std::vector<AsmBox> readBoxes = Asm_ReadMemFile(path, image);
    if (!readBoxes.empty()) {
        // The reader has said what is wrong; nothing is written and no line is added.
        for (AsmBox& b : readBoxes) outcome.boxes.push_back(std::move(b));
        return false;
    }
    if (!ASM_LoadObjectCode(image)) {
        ASM_AppendMessage(Tr("Neuspesno formiranje objektnog koda !",
                             "Neuspešno formiranje objektnog koda !",
                             "Object code generation failure !"));
        ASM_AppendMessage(notModified);
        return false;
    }
    memory.MemoryBackup = image;
    const std::string target = dialog({true, "Save MEM file", path});
    if (target.empty()) {
        ASM_AppendMessage(notModified);
        return false;
    }
    for (AsmBox& b : Asm_WriteMemFile(target, image)) outcome.boxes.push_back(std::move(b));
    return true;
}

}  // namespace drimo
