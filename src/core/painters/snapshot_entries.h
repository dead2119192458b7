#pragma once
// Names of the snapshot's entries that painters read, so no painter writes a bare number.

namespace drimo::entry {

// Registers and buses, four hexadecimal digits.
inline constexpr int IRH = 75;
inline constexpr int IRL = 76;
inline constexpr int SP = 77;
inline constexpr int PC = 78;
inline constexpr int R0 = 79;  // R0..R15 are 79..94
inline constexpr int X = 95;
inline constexpr int Y = 96;
inline constexpr int MAR = 97;
inline constexpr int MDR = 98;
inline constexpr int IMR = 99;  // one digit
inline constexpr int IVTP = 100;
inline constexpr int PSW = 101;
inline constexpr int IBUS = 102;
inline constexpr int DBUS = 103;
inline constexpr int AluResult = 104;
inline constexpr int ABUS = 153;

// Lines of the system bus, "0" or "1".
inline constexpr int hldr = 105;
inline constexpr int hlda = 106;
inline constexpr int WRBUS = 107;
inline constexpr int RDBUS = 108;
inline constexpr int FCBUS = 109;
inline constexpr int inm = 125;
inline constexpr int inta1 = 128;
inline constexpr int inta2 = 129;
inline constexpr int inta3 = 130;
inline constexpr int intr1 = 132;
inline constexpr int intr2 = 133;
inline constexpr int intr3 = 134;

// The hardwired unit's step counter T, eight "0"/"1" characters, most significant first.
inline constexpr int StepCounterBits = 190;

inline constexpr int Register(int r) {
    return R0 + r;
}

}  // namespace drimo::entry
