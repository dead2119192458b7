#pragma once
// Tests of the snapshot shared by the bus-control and interrupt painters: entries, the per-bit
// views and the few live integers of the processor they read.

#include <array>
#include <cstddef>

#include "core/model/machine.h"
#include "core/painters/paint_sections.h"
#include "core/sim/bit_views.h"

namespace drimo::unit_tests {

// Entries of the bus control and interrupt units, "0" or "1".
namespace e {
inline constexpr int MARout = 55, MDRout = 56, MARin = 57, MDRin = 58;
inline constexpr int read = 59, write = 60, intack = 61;
inline constexpr int INTREGout = 62, BRUNMSKout = 63, BRUMASKout = 64, IVTPout = 65;
inline constexpr int INTREGin = 66, ldprcod = 67, stpradr = 68, stprins = 69, clirr = 70;
inline constexpr int clinm = 71, clprcod = 72, clpradr = 73, clprins = 74;
inline constexpr int FFC = 110, enFFC = 112, run = 113, OEwrite = 114, OEread = 115;
inline constexpr int DFFC = 116, FHOLD = 117, enrwi = 118;
inline constexpr int rd = 119, rdLock = 120, wr = 121, wrLock = 122;
inline constexpr int intackCycle = 123, intackLock = 124;
inline constexpr int inta = 126;
inline constexpr int PRIRR1 = 137, PRINM = 140, prirr = 141, PRADR = 142, PRCOD = 143;
inline constexpr int PRINS = 144, accprirr = 145, grop = 146, PINTR1 = 148, TRINM = 151;
inline constexpr int PRIRRCopy1 = 155;
}  // namespace e

template <int N>
bool One(const SnapshotView& s, int /*unit*/) {
    return s.EntryIsOne(N);
}
template <int N>
bool Zero(const SnapshotView& s, int /*unit*/) {
    return s.Entry(N) == "0";
}
inline bool Always(const SnapshotView& /*s*/, int /*unit*/) {
    return true;
}
inline bool Never(const SnapshotView& /*s*/, int /*unit*/) {
    return false;
}

// Element K of a text bit view equal to '1' (or to the digit C).
template <std::array<char, 17> BitViews::*V, int K>
bool View(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && (s.bits->*V)[K] == '1';
}
template <int K>
bool Psw(const SnapshotView& s, int u) {
    return View<&BitViews::BitViewPsw, K>(s, u);
}
template <int K>
bool Imr(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->BitViewImr[K] == '1';
}
// The masked request of level K (1..3).
template <int K>
bool Masked(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->MaskedRequestsView[K + 1] == 1;
}
inline bool AnyMasked(const SnapshotView& s, int u) {
    return Masked<1>(s, u) || Masked<2>(s, u) || Masked<3>(s, u);
}
// The priority code: element 0 the high bit prl1, 1 the low bit prl0.
template <int I>
bool Priority(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->IntPriorityCodeView[I] == '1';
}
// IRH bits 3 to 0 read as the hexadecimal digit C.
template <char C>
bool IrhLowDigit(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->IrhHexDigits[1] == C;
}

}  // namespace drimo::unit_tests
