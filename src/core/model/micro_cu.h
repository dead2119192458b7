#pragma once
// The microprogrammed control units: mixed (ControlUnitKind 1), vertical (2) and nanoprogrammed
// (3). All three share the microprogram counter mPC, the control word register CW and the
// sequencing rule; they differ in the store they fetch from and in how a word is decoded. The
// branch signals, `branch` and the multi-way targets live in the hardwired unit's state, which
// holds them for whichever kind runs, and the branch logic is the hardwired unit's.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/micro_word.h"

namespace drimo {

struct Cpu;
struct HardwiredCu;

inline constexpr int kKindMixed = 1;
inline constexpr int kKindVertical = 2;
inline constexpr int kKindNano = 3;

struct MicroprogramCu {
    int16_t mPC = 0;      // 8 significant bits in the mixed unit, 9 in the vertical ones
    int16_t MpcCopy = 0;  // mPC as the pass found it; the fetch addresses the store with it

    // CW: the bits of the fetched word (52 for a mixed word, 16 for a vertical one; 0 while CW is
    // empty, as after Clear) and their decoded form as the running kind reads them.
    uint64_t MicroInstruction = 0;
    uint8_t MicroInstructionWidth = 0;
    MicroControl cw;
    uint8_t cwReading = 0;  // 1 mixed, 2 vertical: how `cw` was read; 0 when it must be again

    uint8_t ldmPC = 0, incmPC = 0;
    uint16_t MpcLoadValue = 0;      // output of the multiplexer MP
    uint8_t VerticalOperation = 0;  // vertical kinds: operation number, 255 for a branch word
    int16_t NanoAddress = 0;        // kind 3: nano address of the word last fetched
};

// The combinational passes and the clock edge that the clock loop calls.
void CuM_Combinational(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu);
void CuV_Combinational(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu, int kind);
void CuM_ClockEdge(MicroprogramCu& mu);

// The steps of the passes.
void CuM_CopyMpc(MicroprogramCu& mu);
void CuM_Fetch(MicroprogramCu& mu);
void CuV_Fetch(MicroprogramCu& mu);
void CuN_Fetch(MicroprogramCu& mu);
void CuM_Decode(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu);
void CuV_Decode(MicroprogramCu& mu, HardwiredCu& cu, Cpu& cpu);
void CuM_NextMpc(MicroprogramCu& mu, HardwiredCu& cu, const Cpu& cpu);
void CuV_NextMpc(MicroprogramCu& mu, HardwiredCu& cu, const Cpu& cpu);
void CuM_LoadInc(MicroprogramCu& mu, const HardwiredCu& cu, const Cpu& cpu);
void CuM_MpcStep(MicroprogramCu& mu);

// The multi-way targets of the vertical and nanoprogrammed units (the mixed unit uses the
// hardwired unit's, CuO_Kmop and its kin).
uint16_t CuV_Kmop(uint16_t irh);
uint16_t CuV_Kmadrld(uint16_t irh);
uint16_t CuV_Kmadrst(uint16_t irh);

// CW as text, most significant bit first ("" while empty); the form the start values and the
// context file hold.
std::string MicroInstructionText(const MicroprogramCu& mu);
// Writes the rightmost `count` characters of that text into `out` (all of it when shorter),
// reusing its storage: the snapshot's entry 190.
void MicroInstructionTail(const MicroprogramCu& mu, int count, std::string& out);
// Sets CW from such a text: empty, or 52 or 16 characters "0"/"1". Anything else is refused
// (false) and leaves CW as it was.
bool SetMicroInstructionText(MicroprogramCu& mu, std::string_view bits);

// Clear: mPC and CW take their start values (a CW text that SetMicroInstructionText refuses
// leaves CW empty). ldmPC, incmPC, MpcLoadValue and the decoded fields are not reset: the fetch
// at mPC 0 makes the first pass after Clear load word 0 whatever they hold.
void CuM_RestoreStart(MicroprogramCu& mu, int16_t mPC, std::string_view microInstruction);

}  // namespace drimo
