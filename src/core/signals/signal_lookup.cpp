/*
 * Turns a signal name and a module number into a SignalReader that reads that signal's level from
 * a Machine and a Simulator, so all name matching happens once and each later read is one captured
 * field access. Sig_ResolveSignal routes by module number to the processor, memory, controller or
 * DMA resolver. Each resolver except memory's first checks the name against its table from
 * signal_names. It then tries its special cases: addressing rows, floating bus lines, shared
 * device rows and renamed fields. Last it searches tables that pair a name with a pointer to a
 * member. Readers map the stored value to 0 or 1 through One, except the floating bus lines, which
 * read 2, and a name nothing matches gives the empty reader, which reads 0.
 */
#include "core/signals/signal_lookup.h"

#include <algorithm>

#include "core/model/machine.h"
#include "core/signals/signal_names.h"
#include "core/sim/simulator.h"

namespace drimo {

namespace {

// Any stored value other than exactly 1, including 2 or larger, reads as 0, so readers built on
// One give only 0 or 1.
int One(int value) {
    return value == 1 ? 1 : 0;
}

// Linear search used as each resolver's gate: a name missing from its module's table resolves to
// the empty reader even when a field of that name exists.
template <typename Table>
bool InTable(const Table& table, std::string_view name) {
    return std::find(table.begin(), table.end(), name) != table.end();
}

// A bus line of the processor's table that reads 2 while `floating` holds.
template <typename Level, typename Floating>
SignalReader Floating3(Level level, Floating floating) {
    // The floating test is checked first, so while it holds the reader gives 2 whatever the line
    // holds; otherwise the line's level goes through One.
    return SignalReader([level, floating](const Machine& m, const Simulator& s) {
        if (floating(m, s)) return 2;
        return One(level(m));
    });
}

// The addressing rows read the bit view of IRH that the last snapshot made.
SignalReader Addressing(std::string_view name) {
    // Bit b of IRH sits at index b + 1 of the bit view, and each entry is the character '0' or
    // '1', not a number.
    auto bit = [](const Simulator& s, int b) { return s.views.BitViewIrh[b + 1]; };
    // The four addressing rows decode bits 9 and 8: 00 regind, 01 rindpom, 10 memdir, 11 nepsrd;
    // with bit 9 '1' and bit 8 '0' only memdir reads 1.
    if (name == "regind")
        return SignalReader([bit](const Machine&, const Simulator& s) {
            return bit(s, 9) == '0' && bit(s, 8) == '0' ? 1 : 0;
        });
    if (name == "rindpom")
        return SignalReader([bit](const Machine&, const Simulator& s) {
            return bit(s, 9) == '0' && bit(s, 8) == '1' ? 1 : 0;
        });
    if (name == "memdir")
        return SignalReader([bit](const Machine&, const Simulator& s) {
            return bit(s, 9) == '1' && bit(s, 8) == '0' ? 1 : 0;
        });
    if (name == "nepsrd")
        return SignalReader([bit](const Machine&, const Simulator& s) {
            return bit(s, 9) == '1' && bit(s, 8) == '1' ? 1 : 0;
        });
    // Reached only for ldst32, since CpuReader sends just five names here: reads 1 when the
    // character at index 4 of IrhHexDigits is F in either case, bit 11 is '0', and bits 9 and 8
    // are not both '0'.
    return SignalReader([bit](const Machine&, const Simulator& s) {
        const char top = s.views.IrhHexDigits[4];
        return (top == 'F' || top == 'f') && bit(s, 11) == '0' &&
                       (bit(s, 9) == '1' || bit(s, 8) == '1')
                   ? 1
                   : 0;
    });
}

// Processor signals, tried in order: addressing rows, floating bus lines, plain bus lines, bus
// control unit, indicators, interrupt levels, ALU operations, then the generic table of processor
// signal fields.
SignalReader CpuReader(std::string_view name) {
    // Every name handled below is also in kCpuSignalNameTable, so the later checks only decide how
    // a name that passed is read.
    if (!InTable(kCpuSignalNameTable, name)) return {};
    using M = const Machine&;
    if (name == "regind" || name == "rindpom" || name == "memdir" || name == "nepsrd" ||
        name == "ldst32")
        return Addressing(name);
    // RDBUS and WRBUS float while the processor's own bus control unit has the matching output
    // enable at 0; the other floating lines test their flags in m.bus.driven instead.
    if (name == "RDBUS")
        return Floating3([](M m) { return m.bus.lines.RDBUS; },
                         [](M m, const Simulator&) { return m.cpu.bcu.OEread == 0; });
    if (name == "WRBUS")
        return Floating3([](M m) { return m.bus.lines.WRBUS; },
                         [](M m, const Simulator&) { return m.cpu.bcu.OEwrite == 0; });
    // FCBUS, hldr and intr1 to intr3 read 2 while their flag in m.bus.driven is 0.
    if (name == "FCBUS")
        return Floating3([](M m) { return m.bus.lines.FCBUS; },
                         [](M m, const Simulator&) { return m.bus.driven.FCBUS == 0; });
    if (name == "hldr")
        return Floating3([](M m) { return m.bus.lines.hldr; },
                         [](M m, const Simulator&) { return m.bus.driven.hldr == 0; });
    if (name == "intr1")
        return Floating3([](M m) { return m.bus.lines.intr1; },
                         [](M m, const Simulator&) { return m.bus.driven.intr1 == 0; });
    if (name == "intr2")
        return Floating3([](M m) { return m.bus.lines.intr2; },
                         [](M m, const Simulator&) { return m.bus.driven.intr2 == 0; });
    if (name == "intr3")
        return Floating3([](M m) { return m.bus.lines.intr3; },
                         [](M m, const Simulator&) { return m.bus.driven.intr3 == 0; });

    using Field = uint8_t;
    // Builds a reader from a pointer to a uint8_t member of BusLines, so one lambda serves every
    // plain bus line; these lines never read 2.
    auto line = [](Field BusLines::*f) {
        return SignalReader([f](M m, const Simulator&) { return One(m.bus.lines.*f); });
    };
    if (name == "hlda") return line(&BusLines::hlda);
    if (name == "inta1") return line(&BusLines::inta1);
    if (name == "inta2") return line(&BusLines::inta2);
    if (name == "inta3") return line(&BusLines::inta3);
    if (name == "inm") return line(&BusLines::inm);

    // Same pattern over the bus control unit; OEread and OEwrite read here as plain 0/1 signals
    // although they also decide whether RDBUS and WRBUS float above.
    auto bcu = [](Field BusControlUnit::*f) {
        return SignalReader([f](M m, const Simulator&) { return One(m.cpu.bcu.*f); });
    };
    if (name == "OEread") return bcu(&BusControlUnit::OEread);
    if (name == "OEwrite") return bcu(&BusControlUnit::OEwrite);
    if (name == "enrwi") return bcu(&BusControlUnit::enrwi);
    if (name == "wfc") return bcu(&BusControlUnit::wfc);
    if (name == "ldMDR") return bcu(&BusControlUnit::ldMDR);
    if (name == "FFC") return bcu(&BusControlUnit::FFC);
    if (name == "FHOLD") return bcu(&BusControlUnit::FHOLD);

    // Indicator flags; prl1 and prl0 just below come from the interrupt part of the processor
    // instead.
    auto ind = [](Field Indicators::*f) {
        return SignalReader([f](M m, const Simulator&) { return One(m.cpu.ind.*f); });
    };
    if (name == "IV") return ind(&Indicators::IV);
    if (name == "IC") return ind(&Indicators::IC);
    if (name == "IZ") return ind(&Indicators::IZ);
    if (name == "IN") return ind(&Indicators::IN);
    if (name == "prl1")
        return SignalReader([](M m, const Simulator&) { return One(m.cpu.irq.prl1); });
    if (name == "prl0")
        return SignalReader([](M m, const Simulator&) { return One(m.cpu.irq.prl0); });

    // The operation number op, from 1 to kAluOpCount, is both the key matched through AluOpName
    // and the index into m.cpu.ops.op, so that array is read from index 1 up.
    for (int op = 1; op <= kAluOpCount; ++op) {
        if (AluOpName(op) == name)
            return SignalReader([op](M m, const Simulator&) {
                return One(m.cpu.ops.op[static_cast<std::size_t>(op)]);
            });
    }

    // Three table names are spelled differently from their entries in kCpuSignalNames and are
    // mapped before the search; "AlushifTout" is searched as "ALUSHIFTout".
    std::string_view own = name;
    if (name == "AlushifTout") own = "ALUSHIFTout";
    if (name == "BrunmsKout") own = "BRUNMSKout";
    if (name == "BrumasKout") own = "BRUMASKout";
    // The matched entry's pointer to a CpuSignals member is captured, so each read is one field
    // access with no name search.
    for (const CpuSignalName& s : kCpuSignalNames) {
        if (s.name == own) {
            Field CpuSignals::*f = s.field;
            return SignalReader([f](M m, const Simulator&) { return One(m.cpu.sig.*f); });
        }
    }
    // A name that passed the table gate but matched no branch gives the empty reader: it reads 0
    // and known() is false.
    return {};
}

// No table gate for memory: the name is searched directly among kMemSignalNames.
SignalReader MemReader(std::string_view name) {
    for (const MemSignalName& s : kMemSignalNames) {
        if (s.name == name) {
            uint8_t MemSignals::*f = s.field;
            return SignalReader(
                [f](const Machine& m, const Simulator&) { return One(m.mem.sig.*f); });
        }
    }
    return {};
}

// The device rows that controllers and DMA units share: the device of unit d.
SignalReader DeviceReader(std::string_view name, int d) {
    // The module number is the index itself, so controller 3 reads m.io.dev[3] and DMA unit 9
    // reads m.io.dev[9]; the callers use the same index into m.io.kp and m.io.dma.
    const auto i = static_cast<std::size_t>(d);
    // The request and start rows come from the device's in block, the two done rows from its sig
    // block.
    if (name == "reqrd")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dev[i].in.reqrd); });
    if (name == "reqwr")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dev[i].in.reqwr); });
    if (name == "pstart")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dev[i].in.pstart); });
    if (name == "reqrd_done")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dev[i].sig.reqrd_done); });
    if (name == "reqwr_done")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dev[i].sig.reqwr_done); });
    // Not a shared device row; the caller sees known() false and goes on to its own tables.
    return {};
}

// Pairs a shown name with a pointer to a uint8_t member of the signal struct, so a matched entry
// yields a reader directly.
template <typename Sig>
struct SigField {
    std::string_view name;
    uint8_t Sig::*field;
};
// The same pairing for clocked state, whose members are int16_t; One still maps them to 0 or 1.
template <typename St>
struct StateField {
    std::string_view name;
    int16_t St::*field;
};

// Stringizes the member name, so DRIMO_SIG(KpSignals, DRin) becomes {"DRin", &KpSignals::DRin} and
// the shown name equals the member name.
#define DRIMO_SIG(T, n) \
    SigField<T> {       \
#n, &T::n       \
    }
// Entries whose shown name differs from the member, as INTRm and INTAm for controllers, are
// written out by hand instead of with this macro.
#define DRIMO_ST(T, n) \
    StateField<T> {    \
#n, &T::n      \
    }

// Controller signal fields by shown name; a name is reached here only if it is also in
// kKpSignalNameTable.
const SigField<KpSignals> kKpSigFields[] = {
    DRIMO_SIG(KpSignals, DRin),     DRIMO_SIG(KpSignals, DRout),    DRIMO_SIG(KpSignals, DRain),
    DRIMO_SIG(KpSignals, ADRin),    DRIMO_SIG(KpSignals, ADRpin),   DRIMO_SIG(KpSignals, CRin),
    DRIMO_SIG(KpSignals, CRout),    DRIMO_SIG(KpSignals, stSR0),    DRIMO_SIG(KpSignals, stSR1),
    DRIMO_SIG(KpSignals, stSR2),    DRIMO_SIG(KpSignals, clSR0),    DRIMO_SIG(KpSignals, clSR0kc),
    DRIMO_SIG(KpSignals, clSR1),    DRIMO_SIG(KpSignals, clSR2),    DRIMO_SIG(KpSignals, SRout),
    DRIMO_SIG(KpSignals, IERin),    DRIMO_SIG(KpSignals, IERout),   DRIMO_SIG(KpSignals, selCR),
    DRIMO_SIG(KpSignals, selSR),    DRIMO_SIG(KpSignals, selIER),   DRIMO_SIG(KpSignals, selDR),
    DRIMO_SIG(KpSignals, clWRDR),   DRIMO_SIG(KpSignals, stWRDR),   DRIMO_SIG(KpSignals, clRDDR),
    DRIMO_SIG(KpSignals, stRDDRkc), DRIMO_SIG(KpSignals, stRDDRkp), DRIMO_SIG(KpSignals, select),
    DRIMO_SIG(KpSignals, rdbus),    DRIMO_SIG(KpSignals, wrbus),    DRIMO_SIG(KpSignals, OEfcbus),
    DRIMO_SIG(KpSignals, fcbus),    DRIMO_SIG(KpSignals, intas),    DRIMO_SIG(KpSignals, stFFintr),
    DRIMO_SIG(KpSignals, clFFintr), DRIMO_SIG(KpSignals, incCNTkp), DRIMO_SIG(KpSignals, ldCNTkp),
    DRIMO_SIG(KpSignals, C2kp),     DRIMO_SIG(KpSignals, C1kp),     DRIMO_SIG(KpSignals, C0kp),
    DRIMO_SIG(KpSignals, incCNTkc), DRIMO_SIG(KpSignals, ldCNTkc),  DRIMO_SIG(KpSignals, C1kc),
    DRIMO_SIG(KpSignals, C0kc),
};
// Flip-flops of the controller, read from its clocked state.
const StateField<KpState> kKpStateFields[] = {
    DRIMO_ST(KpState, FFldCR),
    DRIMO_ST(KpState, RDDR),
    DRIMO_ST(KpState, WRDR),
    DRIMO_ST(KpState, rds),
    DRIMO_ST(KpState, wrs),
    DRIMO_ST(KpState, FFintr),
    DRIMO_ST(KpState, FFinta),
    DRIMO_ST(KpState, intr),
    {"INTRm", &KpState::INTR},
    // INTAm is the delayed acknowledge flip-flop.
    {"INTAm", &KpState::DFFinta},
};

// DMA signal fields by shown name; a name is reached here only if it is also in
// kDmaSignalNameTable.
const SigField<DmaSignals> kDmaSigFields[] = {
    DRIMO_SIG(DmaSignals, mp),       DRIMO_SIG(DmaSignals, pm),
    DRIMO_SIG(DmaSignals, mm),       DRIMO_SIG(DmaSignals, DRout),
    DRIMO_SIG(DmaSignals, DRain),    DRIMO_SIG(DmaSignals, ADRin),
    DRIMO_SIG(DmaSignals, ADRpin),   DRIMO_SIG(DmaSignals, CRin),
    DRIMO_SIG(DmaSignals, CRout),    DRIMO_SIG(DmaSignals, stSR0),
    DRIMO_SIG(DmaSignals, stSR1),    DRIMO_SIG(DmaSignals, stSR3),
    DRIMO_SIG(DmaSignals, stSR4),    DRIMO_SIG(DmaSignals, stSR5),
    DRIMO_SIG(DmaSignals, clSR0),    DRIMO_SIG(DmaSignals, clSR1),
    DRIMO_SIG(DmaSignals, clSR3),    DRIMO_SIG(DmaSignals, clSR4),
    DRIMO_SIG(DmaSignals, clSR5),    DRIMO_SIG(DmaSignals, SRout),
    DRIMO_SIG(DmaSignals, IERin),    DRIMO_SIG(DmaSignals, IERout),
    DRIMO_SIG(DmaSignals, WCRin),    DRIMO_SIG(DmaSignals, WCRout),
    DRIMO_SIG(DmaSignals, decWCR),   DRIMO_SIG(DmaSignals, done),
    DRIMO_SIG(DmaSignals, AR1in),    DRIMO_SIG(DmaSignals, AR1out),
    DRIMO_SIG(DmaSignals, incAR1),   DRIMO_SIG(DmaSignals, decAR1),
    DRIMO_SIG(DmaSignals, AR2in),    DRIMO_SIG(DmaSignals, AR2out),
    DRIMO_SIG(DmaSignals, incAR2),   DRIMO_SIG(DmaSignals, decAR2),
    DRIMO_SIG(DmaSignals, selCR),    DRIMO_SIG(DmaSignals, selSR),
    DRIMO_SIG(DmaSignals, selIER),   DRIMO_SIG(DmaSignals, selWCR),
    DRIMO_SIG(DmaSignals, selAR1),   DRIMO_SIG(DmaSignals, selAR2),
    DRIMO_SIG(DmaSignals, clWRDR),   DRIMO_SIG(DmaSignals, stWRDR),
    DRIMO_SIG(DmaSignals, clRDDR),   DRIMO_SIG(DmaSignals, stRDDRkm),
    DRIMO_SIG(DmaSignals, stRDDRkp), DRIMO_SIG(DmaSignals, select),
    DRIMO_SIG(DmaSignals, rdbus),    DRIMO_SIG(DmaSignals, wrbus),
    DRIMO_SIG(DmaSignals, OEfcbus),  DRIMO_SIG(DmaSignals, fcbus),
    DRIMO_SIG(DmaSignals, fc),       DRIMO_SIG(DmaSignals, OEread),
    DRIMO_SIG(DmaSignals, OEwrite),  DRIMO_SIG(DmaSignals, enFFC),
    DRIMO_SIG(DmaSignals, read),     DRIMO_SIG(DmaSignals, write),
    DRIMO_SIG(DmaSignals, enrw),     DRIMO_SIG(DmaSignals, intas),
    DRIMO_SIG(DmaSignals, stFFintr), DRIMO_SIG(DmaSignals, clFFintr),
    DRIMO_SIG(DmaSignals, hldas),    DRIMO_SIG(DmaSignals, sthold),
    DRIMO_SIG(DmaSignals, clhold),   DRIMO_SIG(DmaSignals, incCNTkp),
    DRIMO_SIG(DmaSignals, ldCNTkp),  DRIMO_SIG(DmaSignals, C2kp),
    DRIMO_SIG(DmaSignals, C1kp),     DRIMO_SIG(DmaSignals, C0kp),
    DRIMO_SIG(DmaSignals, incCNTkc), DRIMO_SIG(DmaSignals, ldCNTkc),
    DRIMO_SIG(DmaSignals, C1kc),     DRIMO_SIG(DmaSignals, C0kc),
    DRIMO_SIG(DmaSignals, incCNTkm), DRIMO_SIG(DmaSignals, ldCNTkm),
    DRIMO_SIG(DmaSignals, C4km),     DRIMO_SIG(DmaSignals, C3km),
    DRIMO_SIG(DmaSignals, C2km),     DRIMO_SIG(DmaSignals, C1km),
    DRIMO_SIG(DmaSignals, C0km),
};
// DMA flip-flops from the unit's clocked state; as for controllers, INTAm reads the delayed
// acknowledge flip-flop DFFinta, while INTRm is a member of its own name.
const StateField<DmaState> kDmaStateFields[] = {
    DRIMO_ST(DmaState, FFldCR), DRIMO_ST(DmaState, RDDR),      DRIMO_ST(DmaState, WRDR),
    DRIMO_ST(DmaState, rds),    DRIMO_ST(DmaState, wrs),       DRIMO_ST(DmaState, rd),
    DRIMO_ST(DmaState, wr),     DRIMO_ST(DmaState, FFC),       DRIMO_ST(DmaState, FDFFC),
    DRIMO_ST(DmaState, FFintr), DRIMO_ST(DmaState, FFinta),    DRIMO_ST(DmaState, intr),
    DRIMO_ST(DmaState, INTRm),  DRIMO_ST(DmaState, FFhlda),    DRIMO_ST(DmaState, hldr),
    DRIMO_ST(DmaState, FFhold), {"INTAm", &DmaState::DFFinta},
};

#undef DRIMO_SIG
#undef DRIMO_ST

// Controller order: table gate, shared device rows, inta_i+1 read from sig.intaout, signal fields,
// then state fields.
SignalReader KpReader(std::string_view name, int d) {
    if (!InTable(kKpSignalNameTable, name)) return {};
    // A known reader here means the name was one of the five shared device rows.
    if (SignalReader r = DeviceReader(name, d); r.known()) return r;
    const auto i = static_cast<std::size_t>(d);
    if (name == "inta_i+1")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.kp[i].sig.intaout); });
    // Signal fields are searched before state fields, so a name present in both tables would read
    // the signal field.
    for (const auto& f : kKpSigFields)
        if (f.name == name)
            return SignalReader([i, p = f.field](const Machine& m, const Simulator&) {
                return One(m.io.kp[i].sig.*p);
            });
    for (const auto& f : kKpStateFields)
        if (f.name == name)
            return SignalReader([i, p = f.field](const Machine& m, const Simulator&) {
                return One(m.io.kp[i].st.*p);
            });
    return {};
}

// DMA units follow the controller order, with hlda_i+1 added and read from sig.hldaout.
SignalReader DmaReader(std::string_view name, int d) {
    if (!InTable(kDmaSignalNameTable, name)) return {};
    if (SignalReader r = DeviceReader(name, d); r.known()) return r;
    const auto i = static_cast<std::size_t>(d);
    if (name == "inta_i+1")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dma[i].sig.intaout); });
    if (name == "hlda_i+1")
        return SignalReader(
            [i](const Machine& m, const Simulator&) { return One(m.io.dma[i].sig.hldaout); });
    for (const auto& f : kDmaSigFields)
        if (f.name == name)
            return SignalReader([i, p = f.field](const Machine& m, const Simulator&) {
                return One(m.io.dma[i].sig.*p);
            });
    for (const auto& f : kDmaStateFields)
        if (f.name == name)
            return SignalReader([i, p = f.field](const Machine& m, const Simulator&) {
                return One(m.io.dma[i].st.*p);
            });
    // A table name that nothing above matched falls through to the empty reader.
    return {};
}

}  // namespace

// Module routing: 0 processor, 13 memory, 1 to 8 controllers, 9 to 12 DMA units; any other number,
// such as -1 or 14, gives the empty reader.
SignalReader Sig_ResolveSignal(std::string_view name, int module) {
    if (module == kSignalModuleCpu) return CpuReader(name);
    if (module == kSignalModuleMem) return MemReader(name);
    if (module >= 1 && module <= 8) return KpReader(name, module);
    if (module >= 9 && module <= 12) return DmaReader(name, module);
    return {};
}

// Resolves anew on every call, linear searches included; a caller that reads a signal on every
// tick keeps the reader instead, as the recorder does.
int Sig_ValueByName(std::string_view name, int module, const Machine& m, const Simulator& sim) {
    return Sig_ResolveSignal(name, module)(m, sim);
}

}  // namespace drimo
