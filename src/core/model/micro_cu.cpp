#include "core/model/micro_cu.h"

#include <array>
#include <bit>
#include <cstddef>

#include "core/model/decoder.h"
#include "core/model/hardwired_cu.h"
#include "core/model/micro_stores.h"
#include "core/model/operating_unit.h"
#include "core/model/word_rows.h"

namespace drimo {

namespace {

// Where each MicroSignal lands: a CpuSignals member, or (from kMicroAluFirst on) an AluOps entry.
using SignalField = uint8_t CpuSignals::*;
constexpr std::array<SignalField, kMicroAluFirst> kSignalFields = {
    &CpuSignals::PCout,   &CpuSignals::SPout,   &CpuSignals::PRREGout, &CpuSignals::IRHout,
    &CpuSignals::IRLout,  &CpuSignals::REGout,  &CpuSignals::PSWout,   &CpuSignals::PCin,
    &CpuSignals::SPin,    &CpuSignals::PRREGin, &CpuSignals::IRHin,    &CpuSignals::IRLin,
    &CpuSignals::REGin,   &CpuSignals::PSWin,   &CpuSignals::regsel1,  &CpuSignals::regsel2,
    &CpuSignals::regsel3, &CpuSignals::ldpsw,   &CpuSignals::ldpswl,   &CpuSignals::clpswi,
    &CpuSignals::clpswt,  &CpuSignals::clpswp,  &CpuSignals::clpswe,   &CpuSignals::stpswi,
    &CpuSignals::stpswt,  &CpuSignals::stpswp,  &CpuSignals::stpswe,   &CpuSignals::sthalt,
    &CpuSignals::clhalt,  &CpuSignals::Xout,    &CpuSignals::Yout,     &CpuSignals::ALUSHIFTout,
    &CpuSignals::Xin,     &CpuSignals::Yin,
};
constexpr int kAfterAlu = kMicroAluFirst + kAluOpCount;
constexpr std::array<SignalField, kMicroSignalCount - kAfterAlu> kTailFields = {
    &CpuSignals::MARout,     &CpuSignals::MDRout,     &CpuSignals::MARin,   &CpuSignals::MDRin,
    &CpuSignals::read,       &CpuSignals::write,      &CpuSignals::intack,  &CpuSignals::INTREGout,
    &CpuSignals::BRUNMSKout, &CpuSignals::BRUMASKout, &CpuSignals::IVTPout, &CpuSignals::INTREGin,
    &CpuSignals::ldprcod,    &CpuSignals::stpradr,    &CpuSignals::stprins, &CpuSignals::clirr,
    &CpuSignals::clinm,      &CpuSignals::clprcod,    &CpuSignals::clpradr, &CpuSignals::clprins,
};
static_assert(static_cast<int>(MicroSignal::Yin) == kMicroAluFirst - 1);
static_assert(static_cast<int>(MicroSignal::signext) == kAfterAlu - 1);
static_assert(static_cast<int>(MicroSignal::clprins) == kMicroSignalCount - 1);

// The branch signals keep the same order in both units' state.
static_assert(kMicroBranchCount == kHwBranchCount);
static_assert(static_cast<int>(HwBranch::brbezusl) == 0);
static_assert(static_cast<int>(HwBranch::brprekid) == 2);
static_assert(static_cast<int>(HwBranch::breql) == 8);
static_assert(static_cast<int>(HwBranch::brnotpswp) == 22);
static_assert(static_cast<int>(HwBranch::brop) == kBranchBrop);
static_assert(static_cast<int>(HwBranch::bradrld) == kBranchBradrld);
static_assert(static_cast<int>(HwBranch::bradrst) == kBranchBradrst);

uint8_t Bit(const MicroSignalSet& s, int i) {
    return static_cast<uint8_t>((s.bits[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1u);
}

// No two signals share a member: the word rows below place each set signal on its own.
constexpr bool EveryFieldOnce() {
    std::array<SignalField, kSignalFields.size() + kTailFields.size()> all{};
    std::size_t n = 0;
    for (SignalField f : kSignalFields) all[n++] = f;
    for (SignalField f : kTailFields) all[n++] = f;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (all[i] == all[j]) return false;
    return true;
}
static_assert(EveryFieldOnce());

// Every signal the decoders drive is first 0, then 1 where the word says so, member by member.
void WriteSignals(const MicroSignalSet& set, CpuSignals& sig, AluOps& ops) {
    for (int i = 0; i < kMicroAluFirst; ++i)
        sig.*kSignalFields[static_cast<std::size_t>(i)] = Bit(set, i);
    for (int i = 0; i < kAluOpCount; ++i)
        ops.op[static_cast<std::size_t>(i + 1)] = Bit(set, kMicroAluFirst + i);
    for (int i = kAfterAlu; i < kMicroSignalCount; ++i)
        sig.*kTailFields[static_cast<std::size_t>(i - kAfterAlu)] = Bit(set, i);
}

// WriteSignals as word rows, found once by running it: the bytes it writes, and for each signal
// the word and bit its 1 lands on. A pass then writes the few signals a word sets, not all 74.
struct SignalPlace {
    bool inOps = false;  // in AluOps rather than CpuSignals
    uint8_t word = 0;
    uint64_t bit = 0;
};

struct DecoderRows {
    WordRow<CpuSignals> keepSig{};
    WordRow<AluOps> keepOps{};
    std::array<SignalPlace, kMicroSignalCount> place{};
};

template <class Row>
bool FindPlace(const Row& row, SignalPlace& p) {
    for (std::size_t w = 0; w < row.size(); ++w) {
        if (row[w] != 0) {
            p.word = static_cast<uint8_t>(w);
            p.bit = row[w];
            return true;
        }
    }
    return false;
}

DecoderRows BuildDecoderRows() {
    DecoderRows rows;
    CpuSignals sig = AllOnes<CpuSignals>();
    AluOps ops = AllOnes<AluOps>();
    WriteSignals(MicroSignalSet{}, sig, ops);
    rows.keepSig = ToWords(sig);
    rows.keepOps = ToWords(ops);
    for (int i = 0; i < kMicroSignalCount; ++i) {
        MicroSignalSet one;
        one.Set(static_cast<MicroSignal>(i));
        CpuSignals s{};
        AluOps o{};
        WriteSignals(one, s, o);
        SignalPlace& p = rows.place[static_cast<std::size_t>(i)];
        if (!FindPlace(ToWords(s), p)) p.inOps = FindPlace(ToWords(o), p);
    }
    return rows;
}

// Every signal the decoders drive is first 0, then 1 where the word says so; likewise the branch
// signals, of which a word raises at most one.
void ApplyControl(const MicroControl& c, HardwiredCu& cu, Cpu& cpu) {
    static const DecoderRows rows = BuildDecoderRows();
    WordRow<CpuSignals> sig{};
    WordRow<AluOps> ops{};
    // Each signal has a member of its own, so the set bits can be placed in any order.
    for (std::size_t half = 0; half < c.signalSet.bits.size(); ++half) {
        for (uint64_t bits = c.signalSet.bits[half]; bits != 0; bits &= bits - 1) {
            const std::size_t i = 64 * half + static_cast<std::size_t>(std::countr_zero(bits));
            if (i >= rows.place.size()) break;
            const SignalPlace& p = rows.place[i];
            if (p.inOps) {
                ops[p.word] |= p.bit;
            } else {
                sig[p.word] |= p.bit;
            }
        }
    }
    Overlay(cpu.sig, sig, rows.keepSig);
    Overlay(cpu.ops, ops, rows.keepOps);
    cu.br.fill(0);
    if (c.branch != kNoBranch) cu.br[c.branch] = 1;
}

// How a kind reads CW: the mixed way, or the vertical way (kinds 2 and 3 alike).
constexpr uint8_t kReadMixed = 1;
constexpr uint8_t kReadVertical = 2;

// A word that is no longer read the way it was decoded (CW came from a file, or the kind was
// changed) is decoded again from its bits; an empty CW drives nothing at all.
void EnsureDecoded(MicroprogramCu& mu, uint8_t reading) {
    if (mu.cwReading == reading) return;
    if (mu.MicroInstructionWidth == 0) {
        mu.cw = MicroControl{};
    } else if (reading == kReadMixed) {
        mu.cw = DecodeMixedWord(mu.MicroInstruction);
    } else {
        mu.cw = DecodeVerticalWord(static_cast<uint16_t>(mu.MicroInstruction & 0xFFFFu));
    }
    mu.cwReading = reading;
}

bool FetchDue(const MicroprogramCu& mu) {
    return mu.ldmPC == 1 || mu.incmPC == 1 || mu.mPC == 0;
}

// A counter beyond the store (only a loaded state can hold one) fetches no word: CW is left
// empty, drives nothing, and the counter moves on.
void SetEmpty(MicroprogramCu& mu, uint8_t reading) {
    mu.MicroInstruction = 0;
    mu.MicroInstructionWidth = 0;
    mu.cw = MicroControl{};
    mu.cwReading = reading;
}

void SetVerticalWord(MicroprogramCu& mu, const VerticalStoreWord& w) {
    mu.MicroInstruction = w.word;
    mu.MicroInstructionWidth = kVerticalWordBits;
    mu.cw = w.control;
    mu.cwReading = kReadVertical;
}

void SelectLoadValue(MicroprogramCu& mu, const HardwiredCu& cu) {
    if (cu[HwBranch::brop] == 1) {
        mu.MpcLoadValue = cu.KMOP;
    } else if (cu[HwBranch::bradrld] == 1) {
        mu.MpcLoadValue = cu.KMADRLD;
    } else if (cu[HwBranch::bradrst] == 1) {
        mu.MpcLoadValue = cu.KMADRST;
    } else {
        mu.MpcLoadValue = mu.cw.address;
    }
}

}  // namespace

void CuM_CopyMpc(MicroprogramCu& mu) {
    mu.MpcCopy = mu.mPC;
}

void CuM_Fetch(MicroprogramCu& mu) {
    if (FetchDue(mu)) {
        if (const MixedStoreWord* w = ControlStoreWordAt(mu.MpcCopy)) {
            mu.MicroInstruction = w->word;
            mu.MicroInstructionWidth = kMixedWordBits;
            mu.cw = w->control;
            mu.cwReading = kReadMixed;
        } else {
            SetEmpty(mu, kReadMixed);
        }
    }
    EnsureDecoded(mu, kReadMixed);
}

void CuV_Fetch(MicroprogramCu& mu) {
    if (FetchDue(mu)) {
        if (const VerticalStoreWord* w = VerticalStoreWordAt(mu.MpcCopy)) {
            SetVerticalWord(mu, *w);
        } else {
            SetEmpty(mu, kReadVertical);
        }
    }
    EnsureDecoded(mu, kReadVertical);
    mu.VerticalOperation = mu.cw.operation;
}

void CuN_Fetch(MicroprogramCu& mu) {
    if (FetchDue(mu)) {
        const int n = NanoIndexAt(mu.MpcCopy);
        const VerticalStoreWord* w = n >= 0 ? NanoStoreWordAt(n) : nullptr;
        if (n >= 0) mu.NanoAddress = static_cast<int16_t>(n);
        if (w != nullptr) {
            SetVerticalWord(mu, *w);
        } else {
            SetEmpty(mu, kReadVertical);
        }
    }
    EnsureDecoded(mu, kReadVertical);
    mu.VerticalOperation = mu.cw.operation;
}

void CuM_Decode(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu) {
    ApplyControl(mu.cw, cu, cpu);
}

void CuV_Decode(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu) {
    ApplyControl(mu.cw, cu, cpu);
}

void CuM_NextMpc(MicroprogramCu& mu, HardwiredCu& cu, const Cpu& cpu) {
    cu.KMADRLD = CuO_Kmadrld(cpu.IRH);
    cu.KMADRST = CuO_Kmadrst(cpu.IRH);
    cu.KMOP = CuO_Kmop(cpu.IRH);
    SelectLoadValue(mu, cu);
}

void CuV_NextMpc(MicroprogramCu& mu, HardwiredCu& cu, const Cpu& cpu) {
    cu.KMADRLD = CuV_Kmadrld(cpu.IRH);
    cu.KMADRST = CuV_Kmadrst(cpu.IRH);
    cu.KMOP = CuV_Kmop(cpu.IRH);
    SelectLoadValue(mu, cu);
}

void CuM_LoadInc(MicroprogramCu& mu, const HardwiredCu& cu, const Cpu& cpu) {
    const CpuSignals& s = cpu.sig;
    const BusControlUnit& b = cpu.bcu;
    const bool free = (s.read == 0 && s.write == 0 && s.intack == 0) ||
                      (b.FFC != 1 && b.DFFC == 1 && !(b.FHOLD == 1 && b.hlda == 1));
    const bool jump = cu.branch == 1 || cu[HwBranch::bradrld] == 1 || cu[HwBranch::bradrst] == 1 ||
                      cu[HwBranch::brop] == 1;
    const bool advance = cpu.HaltFlagSample == 0 && free;
    mu.ldmPC = (advance && jump) ? 1 : 0;
    mu.incmPC = (advance && !jump) ? 1 : 0;
}

void CuM_MpcStep(MicroprogramCu& mu) {
    if (mu.ldmPC == 1) {
        mu.mPC = static_cast<int16_t>(mu.MpcLoadValue);
    } else if (mu.incmPC == 1) {
        mu.mPC = static_cast<int16_t>(static_cast<uint16_t>(mu.mPC) + 1u);
    }
}

void CuM_ClockEdge(MicroprogramCu& mu) {
    CuM_MpcStep(mu);
}

void CuM_Combinational(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu) {
    CuM_CopyMpc(mu);
    CuO_BranchConditions(cu, cpu);
    CuO_IrhFields(cu, cpu);
    CuM_Fetch(mu);
    CuM_Decode(mu, cu, cpu);
    CuO_BranchTaken(cu, cpu);
    CuM_NextMpc(mu, cu, cpu);
    CuM_LoadInc(mu, cu, cpu);
}

void CuV_Combinational(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu, int kind) {
    CuM_CopyMpc(mu);
    CuO_BranchConditions(cu, cpu);
    CuO_IrhFields(cu, cpu);
    if (kind == kKindNano) {
        CuN_Fetch(mu);
    } else {
        CuV_Fetch(mu);
    }
    CuV_Decode(mu, cu, cpu);
    CuO_BranchTaken(cu, cpu);
    CuV_NextMpc(mu, cu, cpu);
    CuM_LoadInc(mu, cu, cpu);
}

uint16_t CuV_Kmadrld(uint16_t irh) {
    static constexpr uint16_t kByMode[4] = {0x00F, 0x011, 0x015, 0x01B};
    return kByMode[(irh >> 8) & 3u];
}

uint16_t CuV_Kmadrst(uint16_t irh) {
    static constexpr uint16_t kByMode[4] = {0x021, 0x023, 0x027, 0x02D};
    return kByMode[(irh >> 8) & 3u];
}

// The first microinstruction of each instruction's routine, by the decoder's output number (see
// CuO_Kmop).
// clang-format off
constexpr std::array<uint16_t, kDecoderOutputCount + 1> kVertKmop{
    0,  // grop
    0x0A9, 0x0AB, 0x0AD, 0x0AF, 0x0B1, 0x0B3, 0x0B5, 0x0B7, 0x0B9, 0x0BB,  // BEQL .. BLEQU
    0x0BD, 0x0BF, 0x0C1, 0x0C3, 0, 0, 0x05E, 0x063, 0x075, 0x07A,  // BNEG .. OR
    0x07F, 0x031, 0x035, 0x039, 0x03D, 0x041, 0x045, 0x068, 0x084, 0x00E,  // XOR .. LOAD
    0x020, 0x05B, 0x049, 0x052, 0x06D, 0x071, 0x089, 0x08D, 0x091, 0x095,  // STORE .. LSR
    0x099, 0x09D, 0x0A1, 0x0A5, 0x0D3, 0x0DA, 0x0E8, 0x0EA, 0x0EC, 0x0EE,  // ROR .. TRPD
    0x0F0, 0x0F2, 0x0F4, 0x0F6, 0x0F8, 0x0C5, 0x0CB, 0x0CD, 0x0E5, 0x12F};  // TRPE .. HALT
// clang-format on

uint16_t CuV_Kmop(uint16_t irh) {
    return kVertKmop[static_cast<std::size_t>(DecodeOutputNumber(irh))];
}

std::string MicroInstructionText(const MicroprogramCu& mu) {
    std::string s;
    MicroInstructionTail(mu, mu.MicroInstructionWidth, s);
    return s;
}

void MicroInstructionTail(const MicroprogramCu& mu, int count, std::string& out) {
    const int n =
        count < mu.MicroInstructionWidth ? (count < 0 ? 0 : count) : mu.MicroInstructionWidth;
    out.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int bit = n - 1 - i;
        out[static_cast<std::size_t>(i)] = ((mu.MicroInstruction >> bit) & 1u) != 0 ? '1' : '0';
    }
}

bool SetMicroInstructionText(MicroprogramCu& mu, std::string_view bits) {
    if (!bits.empty() && bits.size() != kMixedWordBits && bits.size() != kVerticalWordBits)
        return false;
    uint64_t v = 0;
    for (const char c : bits) {
        if (c != '0' && c != '1') return false;
        v = v << 1 | (c == '1' ? 1u : 0u);
    }
    mu.MicroInstruction = v;
    mu.MicroInstructionWidth = static_cast<uint8_t>(bits.size());
    mu.cwReading = 0;
    return true;
}

void CuM_RestoreStart(MicroprogramCu& mu, int16_t mPC, std::string_view microInstruction) {
    mu.mPC = mPC;
    if (!SetMicroInstructionText(mu, microInstruction)) SetMicroInstructionText(mu, "");
}

}  // namespace drimo
