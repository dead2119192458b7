// The loader: the object code into the live memory, or into the image of a memory file.
#include <string>

#include "asm/assembler.h"
#include "asm/mem_file.h"

namespace drimo {

namespace {
bool ReadAll(Assembler& a, std::vector<ObjectCodeRecord>& records) {
    records.clear();
    records.reserve(static_cast<size_t>(a.ObjectRecordCount));
    for (int i = 0; i < a.ObjectRecordCount; ++i) {
        if (!a.ASM_f_Mem("rd", i, 0)) return false;
        records.push_back(a.CurrentObjectRecord);
    }
    return true;
}
}  // namespace

// Every record is read before any word is written, so a load that fails changes nothing.
bool Assembler::ASM_LoadObjectCode(AsmMemory& memory) {
    std::vector<ObjectCodeRecord> records;
    if (!ReadAll(*this, records)) {
        ASM_AppendMessage(Tr("Neregularno citanje objektnog koda !",
                             "Neregularno čitanje objektnog koda !",
                             "Object code reading failure !"));
        return false;
    }
    for (const ObjectCodeRecord& r : records) memory.Mem_WriteWord(r.address, r.bits.word);
    memory.BackupFromLive();
    return true;
}

bool Assembler::ASM_LoadObjectCodeInto(MemWords& image) {
    std::vector<ObjectCodeRecord> records;
    if (!ReadAll(*this, records)) {
        ASM_AppendMessage(Tr("Neregularno citanje objektnog koda !",
                             "Neregularno čitanje objektnog koda !",
                             "Object code reading failure !"));
        return false;
    }
    image.resize(kMemWords, 0);
    for (const ObjectCodeRecord& r : records) image[r.address] = r.bits.word;
    return true;
}

std::string Assembler::ProposedMemFileName(std::string_view fileLabel) {
    const std::string n(fileLabel);
    for (size_t i = n.size(); i-- > 0;) {
        if (n[i] == '.') return n.substr(0, i) + ".mem";
        if (n[i] == '\\') return n + "a.mem";
    }
    return n + ".mem";
}

bool Assembler::ASM_MakeMemFile(const std::string& fileLabel, const MemFileDialogFn& dialog,
                                AsmCommandOutcome& outcome) {
    const std::string notCreated =
        Tr("Izlazna datoteka nije kreirana !", "Izlazna datoteka nije kreirana !",
           "Output file not created !");
    MemWords image(kMemWords, 0);
    if (!ASM_LoadObjectCodeInto(image)) {
        ASM_AppendMessage(Tr("Neuspesno formiranje objektnog koda !",
                             "Neuspešno formiranje objektnog koda !",
                             "Object code generation failure !"));
        ASM_AppendMessage(notCreated);
        return false;
    }
    const std::string path =
        dialog ? dialog({true, "Save MEM file", ProposedMemFileName(fileLabel)}) : std::string();
    if (path.empty()) {
        ASM_AppendMessage(notCreated);
        return false;
    }
    MemFileResult written = MemFile_Write(path, image);
    for (AsmBox& b : written.boxes) outcome.boxes.push_back(std::move(b));
    return true;
}

bool Assembler::ASM_UpdateMemFile(const MemFileDialogFn& dialog, AsmCommandOutcome& outcome) {
    const std::string notModified =
        Tr("Izlazna datoteka nije promenjena !", "Izlazna datoteka nije promenjena !",
           "Output file not modified !");
    const std::string path = dialog ? dialog({false, "Open MEM file", ""}) : std::string();
    if (path.empty()) {
        ASM_AppendMessage(notModified);
        return false;
    }
    MemWords image(kMemWords, 0);
    MemFileResult read = MemFile_Read(path, image);
    for (AsmBox& b : read.boxes) outcome.boxes.push_back(std::move(b));
    if (!read.ok) return false;
    if (!ASM_LoadObjectCodeInto(image)) {
        ASM_AppendMessage(Tr("Neuspesno formiranje objektnog koda !",
                             "Neuspešno formiranje objektnog koda !",
                             "Object code generation failure !"));
        ASM_AppendMessage(notModified);
        return false;
    }
    const std::string target = dialog({true, "Save MEM file", path});
    if (target.empty()) {
        ASM_AppendMessage(notModified);
        return false;
    }
    MemFileResult written = MemFile_Write(target, image);
    for (AsmBox& b : written.boxes) outcome.boxes.push_back(std::move(b));
    return true;
}

}  // namespace drimo
