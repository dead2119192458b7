#pragma once
// Microinstruction words of the mixed, vertical and nanoprogrammed control units, and their
// decoders. A word is decoded into the set of control signals it drives, the branch signal it
// raises and its branch address. The decoders are constexpr: the default stores are decoded
// while the program is compiled, and a word that comes from elsewhere (a state file) is decoded
// once when it is set, so no pass of the clock loop ever cuts a field out of text.

#include <array>
#include <cstdint>
#include <initializer_list>

namespace drimo {

// Every signal that the microprogrammed decoders drive: each decode first sets all of them to 0,
// then those of the word to 1. The twenty ALU operations keep the order of AluOp (add = 1).
// clang-format off
enum class MicroSignal : uint8_t {
    PCout, SPout, PRREGout, IRHout, IRLout, REGout, PSWout,  // internal-bus sources
    PCin, SPin, PRREGin, IRHin, IRLin, REGin, PSWin,         // internal-bus destinations
    regsel1, regsel2, regsel3,
    ldpsw, ldpswl,
    clpswi, clpswt, clpswp, clpswe, stpswi, stpswt, stpswp, stpswe,
    sthalt, clhalt,
    Xout, Yout, ALUSHIFTout, Xin, Yin,
    add, sub, inc, dec, trans, and_, or_, xor_, not_,
    sl, rol, rolc, asr, lsr, ror, rorc, zero, ones, zeroext, signext,
    MARout, MDRout, MARin, MDRin,
    read, write, intack,
    INTREGout, BRUNMSKout, BRUMASKout, IVTPout, INTREGin,
    ldprcod, stpradr, stprins,
    clirr, clinm, clprcod, clpradr, clprins,
};
// clang-format on
inline constexpr int kMicroSignalCount = 74;
inline constexpr int kMicroAluFirst = static_cast<int>(MicroSignal::add);

// A set of MicroSignal values.
struct MicroSignalSet {
    std::array<uint64_t, 2> bits{};

    constexpr void Set(MicroSignal s) {
        const auto i = static_cast<unsigned>(s);
        bits[i / 64] |= uint64_t{1} << (i % 64);
    }
    constexpr bool Has(MicroSignal s) const {
        const auto i = static_cast<unsigned>(s);
        return ((bits[i / 64] >> (i % 64)) & 1u) != 0;
    }
    constexpr bool Empty() const { return bits[0] == 0 && bits[1] == 0; }
    constexpr bool operator==(const MicroSignalSet&) const = default;
};

constexpr MicroSignalSet SignalsOf(std::initializer_list<MicroSignal> list) {
    MicroSignalSet s;
    for (MicroSignal m : list) s.Set(m);
    return s;
}

// Branch signals in the order of the snapshot (entries 159 to 184): brbezusl, brnotldst32,
// brprekid .. brprins, the fourteen condition branches breql .. brnvf, brnotpswp, brop, bradrld,
// bradrst. The five-bit branch code c (6 to 31) raises signal 31 - c; codes 0 to 5 raise none.
inline constexpr int kMicroBranchCount = 26;
inline constexpr uint8_t kNoBranch = 0xFF;
inline constexpr uint8_t kBranchBrop = 23;
inline constexpr uint8_t kBranchBradrld = 24;
inline constexpr uint8_t kBranchBradrst = 25;

constexpr uint8_t BranchOfCode(unsigned code) {
    return code >= 6 && code <= 31 ? static_cast<uint8_t>(31 - code) : kNoBranch;
}

// A decoded microinstruction.
struct MicroControl {
    MicroSignalSet signalSet;    // the signals it sets to 1 (not "signals": a Qt macro)
    uint8_t branch = kNoBranch;  // the branch signal it raises
    uint16_t address = 0;        // branch-address field, input 0 of the multiplexer MP
    uint8_t operation = 0;       // vertical words: operation number, 255 for a branch word
    constexpr bool operator==(const MicroControl&) const = default;
};

// ---- mixed words: 13 hexadecimal digits, bits CW50..CW0 used ----------------------------------

inline constexpr int kMixedWordBits = 52;
inline constexpr int kMixedWordDigits = 13;

constexpr unsigned MixedField(uint64_t w, int high, int low) {
    return static_cast<unsigned>((w >> low) & ((uint64_t{1} << (high - low + 1)) - 1));
}

constexpr MicroControl DecodeMixedWord(uint64_t w) {
    using enum MicroSignal;
    MicroControl c;
    MicroSignalSet& s = c.signalSet;
    constexpr MicroSignal kSource[8] = {PCout,  PCout,  SPout,  PRREGout,
                                        IRHout, IRLout, REGout, PSWout};
    constexpr MicroSignal kDest[8] = {PCin, PCin, SPin, PRREGin, IRHin, IRLin, REGin, PSWin};
    if (const unsigned f = MixedField(w, 50, 48); f != 0) s.Set(kSource[f]);
    if (const unsigned f = MixedField(w, 47, 45); f != 0) s.Set(kDest[f]);
    if (const unsigned f = MixedField(w, 44, 43); f != 0) {
        s.Set(f == 1 ? regsel1 : f == 2 ? regsel2 : regsel3);
    }
    if (MixedField(w, 42, 42) != 0) s.Set(ldpsw);
    if (MixedField(w, 41, 41) != 0) s.Set(ldpswl);
    // PSW field: the top bit sets (1) or clears (0); the third bit picks P/E over I/T; the two
    // low bits name the first and the second of the pair. 1000 is sthalt.
    if (const unsigned f = MixedField(w, 40, 37); f == 8) {
        s.Set(sthalt);
    } else {
        const bool set = (f & 8u) != 0, pe = (f & 4u) != 0;
        if ((f & 1u) != 0) s.Set(set ? (pe ? stpswp : stpswi) : (pe ? clpswp : clpswi));
        if ((f & 2u) != 0) s.Set(set ? (pe ? stpswe : stpswt) : (pe ? clpswe : clpswt));
    }
    if (const unsigned f = MixedField(w, 36, 35); f != 0) {
        s.Set(f == 1 ? Xout : f == 2 ? Yout : ALUSHIFTout);
    }
    if (MixedField(w, 34, 34) != 0) s.Set(Xin);
    if (MixedField(w, 33, 33) != 0) s.Set(Yin);
    // ALU code 0 is trans; 1 to 4 are add..dec; 5 to 19 are and..signext.
    if (const unsigned f = MixedField(w, 32, 28); f == 0) {
        s.Set(trans);
    } else if (f <= 4) {
        s.Set(static_cast<MicroSignal>(kMicroAluFirst + static_cast<int>(f) - 1));
    } else if (f <= 19) {
        s.Set(static_cast<MicroSignal>(kMicroAluFirst + static_cast<int>(f)));
    }
    if (MixedField(w, 27, 27) != 0) s.Set(MARout);
    if (MixedField(w, 26, 26) != 0) s.Set(MDRout);
    if (MixedField(w, 25, 25) != 0) s.Set(MARin);
    if (MixedField(w, 24, 24) != 0) s.Set(MDRin);
    if (const unsigned f = MixedField(w, 23, 22); f != 0) {
        s.Set(f == 1 ? read : f == 2 ? write : intack);
    }
    constexpr MicroSignal kIntOut[5] = {INTREGout, INTREGout, BRUNMSKout, BRUMASKout, IVTPout};
    if (const unsigned f = MixedField(w, 21, 19); f >= 1 && f <= 4) s.Set(kIntOut[f]);
    if (MixedField(w, 18, 18) != 0) s.Set(INTREGin);
    if (const unsigned f = MixedField(w, 17, 16); f != 0) {
        s.Set(f == 1 ? ldprcod : f == 2 ? stpradr : stprins);
    }
    constexpr MicroSignal kIntClear[6] = {clirr, clirr, clinm, clprcod, clpradr, clprins};
    if (const unsigned f = MixedField(w, 15, 13); f >= 1 && f <= 5) s.Set(kIntClear[f]);
    c.branch = BranchOfCode(MixedField(w, 12, 8));
    c.address = static_cast<uint16_t>(MixedField(w, 7, 0));
    return c;
}

// ---- vertical words: 4 hexadecimal digits, bits CW14..CW0 used --------------------------------

inline constexpr int kVerticalWordBits = 16;
inline constexpr int kVerticalOperationCount = 107;  // 0 to 106 are defined
inline constexpr uint8_t kBranchWordOperation = 255;

// The signals of each vertical operation number.
constexpr std::array<MicroSignalSet, kVerticalOperationCount> MakeVerticalOperations() {
    using enum MicroSignal;
    return {{
        SignalsOf({IRHout, Xin}),                                // 0
        SignalsOf({IRHout, Yin}),                                // 1
        SignalsOf({IRLout, Xin}),                                // 2
        SignalsOf({IRLout, Yin}),                                // 3
        SignalsOf({IRLout, MARin}),                              // 4
        SignalsOf({IRLout, MDRin}),                              // 5
        SignalsOf({IRLout, REGin, regsel1}),                     // 6
        SignalsOf({IRLout, REGin, regsel2}),                     // 7
        SignalsOf({IRLout, REGin, regsel3}),                     // 8
        SignalsOf({PCout, Xin}),                                 // 9
        SignalsOf({PCout, MARin}),                               // 10
        SignalsOf({PCout, MDRin}),                               // 11
        SignalsOf({SPout, Xin}),                                 // 12
        SignalsOf({SPout, MARin}),                               // 13
        SignalsOf({PSWout, MDRin}),                              // 14
        SignalsOf({REGout, regsel1, Xin}),                       // 15
        SignalsOf({REGout, regsel2, Xin}),                       // 16
        SignalsOf({REGout, regsel1, Yin}),                       // 17
        SignalsOf({REGout, regsel2, Yin}),                       // 18
        SignalsOf({REGout, regsel1}),                            // 19
        SignalsOf({REGout, regsel2, MARin}),                     // 20
        SignalsOf({REGout, regsel1, MDRin}),                     // 21
        SignalsOf({REGout, regsel2, MDRin}),                     // 22
        SignalsOf({PRREGout, Xin}),                              // 23
        SignalsOf({PRREGout, MDRin}),                            // 24
        SignalsOf({INTREGout, Xin}),                             // 25
        SignalsOf({INTREGout, MDRin}),                           // 26
        SignalsOf({clpswi}),                                     // 27
        SignalsOf({stpswi}),                                     // 28
        SignalsOf({clpswt}),                                     // 29
        SignalsOf({stpswt}),                                     // 30
        SignalsOf({clpswp}),                                     // 31
        SignalsOf({stpswp}),                                     // 32
        SignalsOf({clpswi, clpswt}),                             // 33
        SignalsOf({ldpswl}),                                     // 34
        SignalsOf({trans, ldpsw}),                               // 35
        SignalsOf({trans, ALUSHIFTout, REGin, regsel1, ldpsw}),  // 36
        SignalsOf({trans, ALUSHIFTout, REGin, regsel2, ldpsw}),  // 37
        SignalsOf({trans, ALUSHIFTout, REGin, regsel3, ldpsw}),  // 38
        SignalsOf({trans, ALUSHIFTout, PRREGin, ldpsw}),         // 39
        SignalsOf({trans, ALUSHIFTout, INTREGin, ldpsw}),        // 40
        SignalsOf({add, ALUSHIFTout, MARin}),                    // 41
        SignalsOf({add, ALUSHIFTout, PCin}),                     // 42
        SignalsOf({add, ALUSHIFTout, SPin}),                     // 43
        SignalsOf({inc, ALUSHIFTout, MARin}),                    // 44
        SignalsOf({inc, ALUSHIFTout, PCin}),                     // 45
        SignalsOf({inc, ALUSHIFTout, SPin}),                     // 46
        SignalsOf({dec, ALUSHIFTout, MARin}),                    // 47
        SignalsOf({dec, ALUSHIFTout, PCin}),                     // 48
        SignalsOf({dec, ALUSHIFTout, SPin}),                     // 49
        SignalsOf({zero, ALUSHIFTout, REGin, regsel1, ldpsw}),   // 50
        SignalsOf({zero, ALUSHIFTout, REGin, regsel2, ldpsw}),   // 51
        SignalsOf({zero, ALUSHIFTout, REGin, regsel3, ldpsw}),   // 52
        SignalsOf({add, ALUSHIFTout, REGin, regsel3, ldpsw}),    // 53
        SignalsOf({sub, ALUSHIFTout, REGin, regsel3, ldpsw}),    // 54
        SignalsOf({sub, ldpsw}),                                 // 55
        SignalsOf({inc, ALUSHIFTout, REGin, regsel1, ldpsw}),    // 56
        SignalsOf({dec, ALUSHIFTout, REGin, regsel1, ldpsw}),    // 57
        SignalsOf({and_, ALUSHIFTout, REGin, regsel3, ldpsw}),   // 58
        SignalsOf({and_, ldpsw}),                                // 59
        SignalsOf({or_, ALUSHIFTout, REGin, regsel3, ldpsw}),    // 60
        SignalsOf({xor_, ALUSHIFTout, REGin, regsel3, ldpsw}),   // 61
        SignalsOf({not_, ALUSHIFTout, REGin, regsel1, ldpsw}),   // 62
        SignalsOf({asr, ALUSHIFTout, REGin, regsel1, ldpsw}),    // 63
        SignalsOf({lsr, ALUSHIFTout, REGin, regsel1, ldpsw}),    // 64
        SignalsOf({ror, ALUSHIFTout, REGin, regsel1, ldpsw}),    // 65
        SignalsOf({rorc, ALUSHIFTout, REGin, regsel1, ldpsw}),   // 66
        SignalsOf({sl, ALUSHIFTout, REGin, regsel1, ldpsw}),     // 67
        SignalsOf({rol, ALUSHIFTout, REGin, regsel1, ldpsw}),    // 68
        SignalsOf({rolc, ALUSHIFTout, REGin, regsel1, ldpsw}),   // 69
        SignalsOf({zeroext, ALUSHIFTout, Xin}),                  // 70
        SignalsOf({zeroext, ALUSHIFTout, Yin}),                  // 71
        SignalsOf({zeroext, ALUSHIFTout, MDRin}),                // 72
        SignalsOf({signext, ALUSHIFTout, Xin}),                  // 73
        SignalsOf({signext, ALUSHIFTout, Yin}),                  // 74
        SignalsOf({signext, ALUSHIFTout, MDRin}),                // 75
        SignalsOf({MDRout, IRHin}),                              // 76
        SignalsOf({MDRout, IRLin}),                              // 77
        SignalsOf({MDRout, PCin}),                               // 78
        SignalsOf({MDRout, SPin}),                               // 79
        SignalsOf({MDRout, PSWin}),                              // 80
        SignalsOf({MDRout, REGin, regsel1}),                     // 81
        SignalsOf({MDRout, REGin, regsel2}),                     // 82
        SignalsOf({MDRout, REGin, regsel3}),                     // 83
        SignalsOf({MDRout, Xin}),                                // 84
        SignalsOf({MDRout, Yin}),                                // 85
        SignalsOf({read}),                                       // 86
        SignalsOf({write}),                                      // 87
        SignalsOf({intack}),                                     // 88
        SignalsOf({BRUMASKout, Xin}),                            // 89
        SignalsOf({BRUMASKout, Yin}),                            // 90
        SignalsOf({BRUNMSKout, Xin}),                            // 91
        SignalsOf({BRUNMSKout, Yin}),                            // 92
        SignalsOf({IVTPout, Xin}),                               // 93
        SignalsOf({IVTPout, Yin}),                               // 94
        SignalsOf({ldprcod}),                                    // 95
        SignalsOf({stpradr}),                                    // 96
        SignalsOf({stprins}),                                    // 97
        SignalsOf({clirr}),                                      // 98
        SignalsOf({clinm}),                                      // 99
        SignalsOf({clprcod}),                                    // 100
        SignalsOf({clpradr}),                                    // 101
        SignalsOf({clprins}),                                    // 102
        SignalsOf({stpswe}),                                     // 103
        SignalsOf({clpswe}),                                     // 104
        SignalsOf({REGout, regsel1, PCin}),                      // 105
        SignalsOf({sthalt}),                                     // 106
    }};
}

inline constexpr std::array<MicroSignalSet, kVerticalOperationCount> kVerticalOperations =
    MakeVerticalOperations();

// CW14 = 1: a branch word (code CW13..CW9, address CW8..CW0); else an operation word (number
// CW6..CW0; 107 to 127 drive nothing). Either way CW8..CW0 is the address input of MP.
constexpr MicroControl DecodeVerticalWord(uint16_t w) {
    MicroControl c;
    c.address = static_cast<uint16_t>(w & 0x1FFu);
    if ((w & 0x4000u) != 0) {
        c.operation = kBranchWordOperation;
        c.branch = BranchOfCode((w >> 9) & 0x1Fu);
    } else {
        c.operation = static_cast<uint8_t>(w & 0x7Fu);
        if (c.operation < kVerticalOperationCount) c.signalSet = kVerticalOperations[c.operation];
    }
    return c;
}

}  // namespace drimo
