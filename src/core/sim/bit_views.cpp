/*
 * Turns the text entries of the signal table into the per-character views of BitViews, and copies
 * a few live values from the machine. Split16 takes the four rightmost characters of an entry,
 * converts each hex digit to four binary characters and lays them out so element k holds bit k -
 * 1. The indicator, priority, mode and branch views are computed from those characters, so the
 * register views are split first.
 */
#include "core/sim/bit_views.h"

#include <string>

#include "core/model/interrupt_unit.h"
#include "core/model/machine.h"
#include "core/model/notation.h"

namespace drimo {

namespace {

// The j-th character from the right of a converted digit, or the empty text.
char FromRight(const std::string& s, int j) {
    // Position 0 or a position past the text's end gives '\0', which the views use to mark an
    // empty text.
    if (j < 1 || static_cast<std::size_t>(j) > s.size()) return '\0';
    return s[s.size() - static_cast<std::size_t>(j)];
}

std::string DigitBits(char c) {
    if (c == '\0') return Fmt_HexDigitToBin4(std::string_view{});
    return Fmt_HexDigitToBin4(std::string_view(&c, 1));
}

// Example: an entry ending in "A5" puts 0101 into elements 1..4 (element 1 = '1') and 1010 into
// elements 5..8.
void Split16(std::array<char, 17>& out, const SignalTable& t, int index,
             std::array<char, 5>* digits = nullptr) {
    for (int i = 1; i <= 4; ++i) {
        const char c = SnapshotCharFromRight(t, index, i);
        const std::string bits = DigitBits(c);
        for (int j = 1; j <= 4; ++j)
            out[static_cast<std::size_t>(j + 4 * (i - 1))] = FromRight(bits, j);
        if (digits) (*digits)[static_cast<std::size_t>(i)] = c;
    }
}

bool Is1(char c) {
    return c == '1';
}

bool EntryIs(const SignalTable& t, int index, std::string_view text) {
    return index >= 0 && index < kSignalTableSize && t[static_cast<std::size_t>(index)] == text;
}

}  // namespace

void Sim_SplitSignalBits(BitViews& v, std::string& mnemonicView, const SignalTable& t,
                         const Machine& m) {
    // Registers and buses, digit by digit from the right.
    Split16(v.BitViewIrh, t, 75, &v.IrhHexDigits);
    Split16(v.BitViewX, t, 95);
    Split16(v.BitViewY, t, 96);
    Split16(v.BitViewF, t, 104);
    Split16(v.BitViewM, t, 102);
    // The mask register: the whole entry is one digit; anything else leaves the view empty.
    {
        const std::string& e = t[99];
        const std::string bits = Fmt_HexDigitToBin4(e);
        for (int i = 1; i <= 4; ++i) v.BitViewImr[static_cast<std::size_t>(i)] = FromRight(bits, i);
    }
    Split16(v.BitViewPsw, t, 101);

    // PSW load and drive lines, also reached through PRREG with code 0001.
    const auto& irh = v.BitViewIrh;
    // IRH elements 4..1 are bits 3..0, so this holds when the low digit reads 0001.
    const bool code0001 = irh[4] == '0' && irh[3] == '0' && irh[2] == '0' && irh[1] == '1';
    const CpuSignals& s = m.cpu.sig;
    v.PswInView = ((code0001 && s.PRREGin == 1) || s.PSWin == 1) ? '1' : '0';
    v.PswOutView = ((code0001 && s.PRREGout == 1) || s.PSWout == 1) ? '1' : '0';

    // Masked requests; the unit's priority coder gives their code.
    for (int i = 2; i <= 4; ++i) {
        // Request i - 1 counts when mask bit i - 1 is 1 and entry 135 + i (137..139) reads exactly
        // "1".
        v.MaskedRequestsView[static_cast<std::size_t>(i)] =
            (Is1(v.BitViewImr[static_cast<std::size_t>(i)]) && EntryIs(t, 135 + i, "1")) ? 1 : 0;
    }
    const auto& irm = v.MaskedRequestsView;
    const int code = PriorityCode(irm[4] == 1, irm[3] == 1, irm[2] == 1);
    v.IntPriorityCodeView = {(code & 2) != 0 ? '1' : '0', (code & 1) != 0 ? '1' : '0'};

    // The interrupt condition.
    auto entryIs1 = [&](int index) { return EntryIs(t, index, "1"); };
    v.PrekidView = (Is1(v.BitViewPsw[15]) || entryIs1(144) || entryIs1(143) || entryIs1(142) ||
                    entryIs1(140) || entryIs1(141))
                       ? 1
                       : 0;

    // The decoder, live.
    for (int k = 1; k <= 60; ++k)
        v.DecoderOutputsView[static_cast<std::size_t>(k)] =
            m.cpu.dec.DecoderOutputs[static_cast<std::size_t>(k)];
    mnemonicView = m.cpu.dec.Mnemonic ? m.cpu.dec.Mnemonic : "";

    const auto& d = v.DecoderOutputsView;
    const auto& psw = v.BitViewPsw;
    const auto& x = v.BitViewX;
    const auto& y = v.BitViewY;
    const auto& f = v.BitViewF;
    // Entry 135 is tested both ways because a text that is neither "1" nor "0" leaves both tests
    // false, so neither carry rule fires.
    const bool c16 = entryIs1(135);
    const bool c16is0 = EntryIs(t, 135, "0");

    // New indicators as the indicator generator makes them: C, then Z and N, then V.
    int keep = 0;
    // The old carry, PSW element 3, is kept only when exactly one of decoder outputs 19..27,
    // 29..34 and 37 is active.
    for (int k = 19; k <= 27; ++k) keep += d[static_cast<std::size_t>(k)];
    for (int k = 29; k <= 34; ++k) keep += d[static_cast<std::size_t>(k)];
    keep += d[37];
    bool nc = false;
    nc = nc || (keep == 1 && Is1(psw[3]));
    nc = nc || ((d[17] == 1 || d[35] == 1) && c16);
    // Outputs 42..44 take the carry from X bit 15 and outputs 38..41 from X bit 0; outputs 18, 28
    // and 36 set it when entry 135 reads "0".
    nc = nc || ((d[42] == 1 || d[43] == 1 || d[44] == 1) && Is1(x[16]));
    nc = nc || ((d[18] == 1 || d[28] == 1 || d[36] == 1) && c16is0);
    nc = nc || ((d[38] == 1 || d[39] == 1 || d[40] == 1 || d[41] == 1) && Is1(x[1]));
    bool anyF = false;
    for (int k = 1; k <= 16; ++k) anyF = anyF || Is1(f[static_cast<std::size_t>(k)]);
    const char x15 = x[16], y15 = y[16], f15 = f[16];
    bool nv = false;
    // V compares sign bits: output 17 sets it when X and Y agree and F differs, output 18 when X
    // and Y differ and F differs from X; outputs 35 and 36 look at X and F only.
    nv = nv || (d[17] == 1 && ((x15 == '1' && y15 == '1' && f15 == '0') ||
                               (x15 == '0' && y15 == '0' && f15 == '1')));
    nv = nv || (d[18] == 1 && ((x15 == '1' && y15 == '0' && f15 == '0') ||
                               (x15 == '0' && y15 == '1' && f15 == '1')));
    nv = nv || (d[35] == 1 && x15 == '0' && f15 == '1');
    nv = nv || (d[36] == 1 && x15 == '1' && f15 == '0');
    // Z is '1' when no F element is '1'; N copies F bit 15.
    v.NewFlagsView = {nv ? '1' : '0', nc ? '1' : '0', anyF ? '0' : '1', Is1(f[16]) ? '1' : '0'};

    // Addressing mode lines from IRH bits 9..8.
    const int mode = (Is1(irh[10]) ? 2 : 0) + (Is1(irh[9]) ? 1 : 0);
    // Example: bit 9 at '1' and bit 8 at '0' give mode 2, so only AddressingModeView[2] is 1.
    v.AddressingModeView = {0, 0, 0, 0};
    v.AddressingModeView[static_cast<std::size_t>(mode)] = 1;

    // The instruction-length line.
    const char d4 = v.IrhHexDigits[4];
    // Set when the leftmost IRH digit is F, bit 11 is '0' and the addressing mode is not 0.
    v.Ldst32View =
        ((d4 == 'F' || d4 == 'f') && irh[12] == '0' && (Is1(irh[10]) || Is1(irh[9]))) ? 1 : 0;

    // The control unit's branch conditions.
    const bool N = Is1(psw[1]), Z = Is1(psw[2]), C = Is1(psw[3]), V = Is1(psw[4]);
    auto& b = v.BranchConditionsView;
    b = {};
    b[1] = Z;
    b[2] = psw[2] == '0';
    b[3] = N == V && !Z;
    b[4] = N == V;
    b[5] = N != V;
    b[6] = N != V || Z;
    b[7] = !C && !Z;
    b[8] = !C;
    b[9] = C;
    b[10] = C || Z;
    b[11] = N;
    b[12] = !N;
    b[13] = V;
    b[14] = !V;

    // The hardwired step; a short entry counts its missing positions as 0.
    int tv = 0;
    // Position 9 - i holds bit i - 1, so the entry is read most significant bit first: "00000101"
    // gives 5.
    for (int i = 1; i <= 8; ++i) {
        if (SnapshotCharAt(t, 190, 9 - i) == '1') tv += 1 << (i - 1);
    }
    // Step 0 while PCout is off is shown as 255.
    if (tv == 0 && m.cpu.sig.PCout == 0) tv = 255;
    v.StepValueT = tv;
}

}  // namespace drimo
