/*
 * Defines the name tables declared in signal_names.h and builds the default signal-list state of a
 * DisplayState from them. Sig_InitNameTables copies the tables into the lists, marks the processor
 * names of the default screen lists with " (1)" or " (2)", and sets the screen lists and counts by
 * the number of start screens. Sig_PlainName strips those marks again, so a marked list entry
 * turns back into a name the lookup tables match.
 */
#include "core/signals/signal_names.h"

#include <string>

namespace drimo {

// Entries 0 to 8 equal kDefaultFirstList and entries 9 to 16 equal kDefaultSecondList, which
// Sig_InitNameTables relies on when it marks names by index.
const std::array<std::string_view, 104> kCpuSignalNameTable = {
    "read",        "OEread",   "RDBUS",      "FCBUS",      "FFC",     "enFFC",    "write",
    "OEwrite",     "WRBUS",    "enrwi",      "run",        "wfc",     "hldr",     "FHOLD",
    "hlda",        "MARin",    "ldMDR",      "intr1",      "intr2",   "intr3",    "inta1",
    "inta2",       "inta3",    "inm",        "MARout",     "MDRout",  "MDRin",    "intack",
    "PCout",       "PCin",     "SPout",      "SPin",       "IRHout",  "IRHin",    "IRLout",
    "IRLin",       "REGout",   "REGin",      "PSWout",     "PSWin",   "PRREGout", "PRREGin",
    "regsel1",     "regsel2",  "regsel3",    "ldpsw",      "ldpswl",  "clpswi",   "clpswt",
    "clpswp",      "clpswe",   "stpswi",     "stpswt",     "stpswp",  "stpswe",   "regind",
    "rindpom",     "memdir",   "nepsrd",     "ldst32",     "IV",      "IC",       "IZ",
    "IN",          "prl1",     "prl0",       "Xout",       "Xin",     "Yout",     "Yin",
    "AlushifTout", "trans",    "add",        "sub",        "inc",     "dec",      "and",
    "or",          "xor",      "not",        "sl",         "rol",     "rolc",     "asr",
    "lsr",         "ror",      "rorc",       "zero",       "ones",    "zeroext",  "signext",
    "INTREGout",   "INTREGin", "BrunmsKout", "BrumasKout", "IVTPout", "ldprcod",  "clprcod",
    "clpradr",     "clprins",  "clirr",      "clinm",      "stpradr", "stprins",
};

// Memory names; they also seed the module list the first time the tables are built.
const std::array<std::string_view, 15> kMemSignalNameTable = {
    "rdbus",  "wrbus", "select",  "rds",    "wrs",   "rw",      "decCNT", "ldCNT",
    "access", "fcbus", "OEfcbus", "OEdata", "PDRin", "incCNTm", "ldCNTm",
};

// Copied into the name list of each DMA unit.
const std::array<std::string_view, 105> kDmaSignalNameTable = {
    "reqrd",    "reqwr",   "reqrd_done", "reqwr_done", "pstart",   "inta_i+1", "hlda_i+1",
    "mp",       "pm",      "mm",         "DRout",      "DRain",    "ADRin",    "ADRpin",
    "CRin",     "CRout",   "FFldCR",     "stSR0",      "stSR1",    "stSR3",    "stSR4",
    "stSR5",    "clSR0",   "clSR1",      "clSR3",      "clSR4",    "clSR5",    "SRout",
    "IERin",    "IERout",  "WCRin",      "WCRout",     "decWCR",   "done",     "AR1in",
    "AR1out",   "incAR1",  "decAR1",     "AR2in",      "AR2out",   "incAR2",   "decAR2",
    "selCR",    "selSR",   "selIER",     "selWCR",     "selAR1",   "selAR2",   "RDDR",
    "WRDR",     "clWRDR",  "stWRDR",     "clRDDR",     "stRDDRkm", "stRDDRkp", "select",
    "rds",      "wrs",     "rdbus",      "wrbus",      "OEfcbus",  "fcbus",    "rd",
    "wr",       "fc",      "OEread",     "OEwrite",    "FFC",      "FDFFC",    "enFFC",
    "read",     "write",   "enrw",       "FFintr",     "FFinta",   "intr",     "INTRm",
    "INTAm",    "intas",   "stFFintr",   "clFFintr",   "FFhlda",   "hldr",     "FFhold",
    "release",  "holdb",   "hldas",      "sthold",     "clhold",   "incCNTkp", "ldCNTkp",
    "C2kp",     "C1kp",    "C0kp",       "incCNTkc",   "ldCNTkc",  "C1kc",     "C0kc",
    "incCNTkm", "ldCNTkm", "C4km",       "C3km",       "C2km",     "C1km",     "C0km",
};

// Copied into the name list of each controller.
const std::array<std::string_view, 59> kKpSignalNameTable = {
    "reqrd",    "reqwr",    "reqrd_done", "reqwr_done", "pstart", "inta_i+1", "DRin",   "DRout",
    "DRain",    "ADRin",    "ADRpin",     "CRin",       "CRout",  "FFldCR",   "stSR0",  "stSR1",
    "stSR2",    "clSR0",    "clSR0kc",    "clSR1",      "clSR2",  "SRout",    "IERin",  "IERout",
    "selCR",    "selSR",    "selIER",     "selDR",      "RDDR",   "WRDR",     "clWRDR", "stWRDR",
    "clRDDR",   "stRDDRkc", "stRDDRkp",   "select",     "rds",    "wrs",      "rdbus",  "wrbus",
    "OEfcbus",  "fcbus",    "FFintr",     "FFinta",     "intr",   "INTRm",    "INTAm",  "intas",
    "stFFintr", "clFFintr", "incCNTkp",   "ldCNTkp",    "C2kp",   "C1kp",     "C0kp",   "incCNTkc",
    "ldCNTkc",  "C1kc",     "C0kc",
};

const std::array<std::string_view, 9> kDefaultFirstList = {
    "read", "OEread", "RDBUS", "FCBUS", "FFC", "enFFC", "write", "OEwrite", "WRBUS",
};
const std::array<std::string_view, 8> kDefaultSecondList = {
    "enrwi", "run", "wfc", "hldr", "FHOLD", "hlda", "MARin", "ldMDR",
};

// Rebuilds from the tables on each call, so marks and lists the dialog left are replaced; only the
// module list survives after its first fill.
bool Sig_InitNameTables(DisplayState& d) {
    SignalListsChanged(d);
    SignalLists& s = d.Signals;
    const int screens = d.Broj_startnih_ekrana;
    const bool valid = screens == 1 || screens == 2;
    s.SignalListsState = 1;
    s.CpuSignalCount = 104;
    // The first nine processor names form the default first list and carry its mark, so "read" is
    // stored as "read (1)".
    for (std::size_t i = 0; i < 9; ++i)
        s.CpuSignalNames[i] = std::string(kCpuSignalNameTable[i]) + std::string(kFirstListMark);
    // Entries 9 to 16 form the default second list: marked with two start screens, plain with one,
    // and left as they were when the count is neither.
    for (std::size_t i = 9; i <= 16; ++i) {
        if (screens == 1) s.CpuSignalNames[i] = std::string(kCpuSignalNameTable[i]);
        if (screens == 2)
            s.CpuSignalNames[i] =
                std::string(kCpuSignalNameTable[i]) + std::string(kSecondListMark);
    }
    for (std::size_t i = 17; i < kCpuSignalNameTable.size(); ++i)
        s.CpuSignalNames[i] = std::string(kCpuSignalNameTable[i]);
    s.FirstScreenCount = 9;
    for (std::size_t i = 0; i < 9; ++i) s.FirstScreenList[i] = std::string(kDefaultFirstList[i]);
    // With one screen the second list is emptied by its count alone, its strings stay; with an
    // invalid count SecondScreenCount is not touched.
    if (screens == 1) s.SecondScreenCount = 0;
    if (screens == 2) {
        s.SecondScreenCount = 8;
        for (std::size_t i = 0; i < 8; ++i)
            s.SecondScreenList[i] = std::string(kDefaultSecondList[i]);
    }
    for (std::size_t i = 0; i < kMemSignalNameTable.size(); ++i)
        s.MemSignalNames[i] = std::string(kMemSignalNameTable[i]);
    // Filled only once, with all 15 memory names; later calls keep whatever module list was chosen
    // since.
    if (d.ModuleListInitialised == 0) {
        s.ModuleSignalCount = 15;
        for (std::size_t i = 0; i < 15; ++i) s.ModuleSignalList[i] = s.MemSignalNames[i];
        d.ModuleListInitialised = 1;
    }
    // Each unit gets its own copy, entry i taken from entry i of the table.
    for (auto& unit : s.DmaSignalNames)
        for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = std::string(kDmaSignalNameTable[i]);
    for (auto& unit : s.KpSignalNames)
        for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = std::string(kKpSignalNameTable[i]);
    // The tables and lists above are filled even when this is false.
    return valid;
}

// Both marks are four characters long, so removing kFirstListMark.size() strips either one; the
// loop repeats, so "read (1) (2)" becomes "read".
std::string_view Sig_PlainName(std::string_view text) {
    for (;;) {
        if (text.ends_with(kFirstListMark) || text.ends_with(kSecondListMark)) {
            text.remove_suffix(kFirstListMark.size());
        } else {
            return text;
        }
    }
}

}  // namespace drimo
