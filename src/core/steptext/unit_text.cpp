// Step texts of the memory module, the DMA controllers, the peripheral controllers and the
// peripheral devices. Their listing lines are the same in every language.
#include "core/steptext/unit_text.h"

#include <cstdio>

#include "core/lang/language.h"
#include "core/model/notation.h"

namespace drimo {
namespace {

// Ends every listing line. ComposeMemText relies on its size of 2 when it cuts the final break of
// step 0. ComposeDeviceSection puts it between device lines, never after the last.
constexpr std::string_view kCrLf = "\r\n";

// A line of a unit's listing: `indent` blanks, then the text.
struct UnitLine {
    // The control-unit step whose text shows this line. The lines of one step follow each other,
    // and AppendLines emits them in table order.
    int step;
    // Blanks written before `text`. A step's later lines use it to stand under the first signal of
    // its first line, as with 25 under "DmaCPU:  T=01  ".
    int indent;
    std::string_view text;
};

// Peripheral-side lines for DMA steps 0 to 7, picked by the `tper` value of ComposeDmaText. Step 0
// has two lines, each other step one.
constexpr UnitLine kDmaPer[] = {
    {0, 0, "DmaPer:   T=00  if (CR2*not(done)*pm, stRDDRper),"},
    {0, 25, "if (CR2*not(done)*mp, clWRDRper)"},
    {1, 0, "DmaPer:   T=01  reqrd"},
    {2, 0, "DmaPer:   T=02  -"},
    {3, 0, "DmaPer:   T=03  ldDRAUX"},
    {4, 0, "DmaPer:   T=04  if (CR2*RDDR, ldDR),"},
    {4, 24, "if (RDDR, clRDDRper)"},
    {5, 0, "DmaPer:   T=05  if (CR2*WRDR, DRAUXin),"},
    {5, 24, "if (WRDR, clWRDRper)"},
    {6, 0, "DmaPer:   T=06  reqwr"},
    {7, 0, "DmaPer:   T=07  -"},
};

// Processor-side lines for steps 0 to 3, picked by `tbus`. Steps 1 and 2 carry several signal
// lines that are indented by 25.
constexpr UnitLine kDmaCpu[] = {
    {0, 0, "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)"},
    {1, 0, "DmaCPU:  T=01  OEfcbus, if (rds, fcbus),"},
    {1, 25, "if (rds*selCR, CRout),"},
    {1, 25, "if (rds*selSR, SRout),"},
    {1, 25, "if (rds*selIER, IERout),"},
    {1, 25, "if (rds*selWCR, WCRout)"},
    {2, 0, "DmaCPU:  T=02  OEfcbus, if (wrs, fcbus),"},
    {2, 25, "if (wrs*selCR, CRin),"},
    {2, 25, "if (wrs*selIER, IERin),"},
    {2, 25, "if (wrs*selWCR, WCRin),"},
    {2, 25, "if (wrs*selAR1, AR1in),"},
    {2, 25, "if (wrs*selAR2, AR2in)"},
    {3, 0, "DmaCPU:  T=03  OEfcbus, if (intas, fcbus),"},
    {3, 25, "if (intas, IERout),"},
    {3, 25, "if (not(intas), clintr)"},
};

// Bus-master lines, picked by `tmem`. The labels are hexadecimal, so step 16 is "T=10". Steps 6,
// 12 and above 18 have no entry and so add no line. The continuation "sthold)" at indent 60
// finishes the condition of the line before it.
constexpr UnitLine kDmaMem[] = {
    {0, 0, "DmaMEM: T=00  if (CR2*done, stSR0),"},
    {0, 25, "if (CR2*done*CR1, stintr)"},
    {1, 0, "DmaMEM: T=01  if (CR2*not(RDDR)*not(hldas),"},
    {1, 60, "sthold)"},
    {2, 0, "DmaMEM: T=02  if (hldas, (write, AR2out, DRout))"},
    {3, 0, "DmaMEM: T=03  decWCR, stRDDRmem,"},
    {3, 25, "if (not(CR7), clhold),"},
    {3, 25, "if (not(CR6), incAR2),"},
    {3, 25, "if (CR6, decAR2)"},
    {4, 0, "DmaMEM: T=04  if (done*CR7, clhold)"},
    {5, 0, "DmaMEM: T=05  -"},
    {7, 0, "DmaMEM: T=07  if (CR2*not(WRDR)*not(hldas),"},
    {7, 60, "sthold)"},
    {8, 0, "DmaMEM: T=08  if (hldas, (read, AR1out))"},
    {9, 0, "DmaMEM: T=09  decWCR, stWRDRmem,"},
    {9, 25, "if (not(CR6), incAR1),"},
    {9, 25, "if (CR6, decAR1),"},
    {9, 25, "if (not(CR7), clhold)"},
    {10, 0, "DmaMEM: T=0A  if (done*CR7, clhold)"},
    {11, 0, "DmaMEM: T=0B  -"},
    {13, 0, "DmaMEM: T=0D  if (CR2, sthold)"},
    {14, 0, "DmaMEM: T=0E  if (hldas, (read, AR1out))"},
    {15, 0, "DmaMEM: T=0F  if (hldas, (write, AR2out, DRout))"},
    {16, 0, "DmaMEM: T=10  decWCR, if (not(CR7), clhold),"},
    {16, 25, "if (not(CR6)*CR5, incAR1),"},
    {16, 25, "if (CR6*CR5, decAR1),"},
    {16, 25, "if (not(CR6), incAR2),"},
    {16, 25, "if (CR6, decAR2)"},
    {17, 0, "DmaMEM: T=11  if (done*CR7, clhold)"},
    {18, 0, "DmaMEM: T=12  if (CR2*not(hldas), sthold)"},
};

// The peripheral controller's device-side lines for steps 0 to 7, with continuations at indent 24.
// It is read with `tper` of ComposeKpText.
constexpr UnitLine kKonPer[] = {
    {0, 0, "KonPer:   T=00  if (CR2*not(CR0), stSR0),"},
    {0, 24, "if (CR2*not(CR0), clWRDRper),"},
    {0, 24, "if (CR2*CR1*not(CR0), stintr),"},
    {0, 24, "if (CR2*CR0, stRDDRper)"},
    {1, 0, "KonPer:   T=01  reqrd"},
    {2, 0, "KonPer:   T=02  -"},
    {3, 0, "KonPer:   T=03  ldDRAUX"},
    {4, 0, "KonPer:   T=04  if (CR2*RDDR, (ldDR, stSR0)),"},
    {4, 24, "if (CR2*RDDR, clRDDRper),"},
    {4, 24, "if (CR2*CR1*RDDR, stintr)"},
    {5, 0, "KonPer:   T=05  if (CR2*WRDR, (DRAUXin, stSR0)),"},
    {5, 24, "if (CR2*WRDR, clWRDRper),"},
    {5, 24, "if (CR2*CR1*WRDR, stintr)"},
    {6, 0, "KonPer:   T=06  reqwr"},
    {7, 0, "KonPer:   T=07  -"},
};

// The controller's processor-side lines for steps 0 to 3, read with `tbus`.
constexpr UnitLine kKonCpu[] = {
    {0, 0, "KonCPU:  T=00  if ((rds+wrs+intas), OEfcbus)"},
    {1, 0, "KonCPU:  T=01  OEfcbus, if (rds, fcbus),"},
    {1, 24, "if (rds*selCR, CRout),"},
    {1, 24, "if (rds*selSR, SRout),"},
    {1, 24, "if (rds*selDR, DRout),"},
    {1, 24, "if (rds*selIER, IERout),"},
    {1, 24, "if (not(rds)*selDR, clSR0bus),"},
    {1, 24, "if (not(rds)*selDR, stRDDRbus)"},
    {2, 0, "KonCPU:  T=02  OEfcbus, if (wrs, fcbus),"},
    {2, 24, "if (wrs*selCR, CRin),"},
    {2, 24, "if (wrs*selDR, DRin),"},
    {2, 24, "if (wrs*selIER, IERin),"},
    {2, 24, "if (not(wrs)*selDR, clSR0bus),"},
    {2, 24, "if (not(wrs)*selDR, stWRDRbus)"},
    {3, 0, "KonCPU:  T=03  OEfcbus, if (intas, fcbus),"},
    {3, 24, "if (intas, IERout),"},
    {3, 24, "if (not(intas), clintr)"},
};

// The device's lines; every line after the first takes the indent of the language's prefix.
constexpr UnitLine kDevice[] = {
    {0, 0, "T=00  if (reqrd, (stRQ, ldTIME)),"},
    {0, 0, "if (reqwr, (stRQ, ldTIME))"},
    {1, 0, "T=01  if (not(access)*RQ, decTIME),"},
    {1, 0, "if (access*RQ, reqrd_done),"},
    {1, 0, "if (access*RQ, (REGout, ldPRP)),"},
    {1, 0, "if (access*RQ, clRQ),"},
    {1, 0, "if (access*RQ, incENTRY)"},
    {2, 0, "T=02  if (not(access)*RQ, decTIME),"},
    {2, 0, "if (access*RQ, reqwr_done),"},
    {2, 0, "if (access*RQ, (REGin, clRQ)),"},
    {2, 0, "if (access*RQ, incENTRY)"},
};

// The array size is deduced, so one template serves all five tables.
template <std::size_t N>
void AppendLines(std::string& text, const UnitLine (&lines)[N], int step) {
    // The whole table is scanned and every matching line is appended. A step with no entry,
    // negative or too large, adds nothing and leaves `text` as it was.
    for (const UnitLine& line : lines) {
        if (line.step != step) continue;
        text.append(static_cast<std::size_t>(line.indent), ' ');
        text += line.text;
        text += kCrLf;
    }
}

// "00" for 0, otherwise the last two digits of the four-digit hexadecimal word: the low byte.
std::string TwoHexDigits(int value) {
    // substr(2) keeps the last two of the four digits, so values from 0 to 255 keep their full
    // value. Step 16 gives "10", as in kDmaMem's "T=10".
    return value == 0 ? "00" : Fmt_LongToHex4(value).substr(2);
}

// At least two decimal digits, a minus sign in front of a negative value.
std::string TwoDecimalDigits(int value) {
    // 16 characters hold a sign, the ten digits of any int and the terminator.
    char digits[16];
    if (value < 0) {
        // Negating in unsigned arithmetic keeps the most negative int from overflowing. %02u pads,
        // so -5 gives "-05".
        std::snprintf(digits, sizeof digits, "-%02u", 0u - static_cast<unsigned>(value));
    } else {
        // 7 gives "07". Wider values keep all their digits, so 123 gives "123".
        std::snprintf(digits, sizeof digits, "%02d", value);
    }
    return digits;
}

// Like UnitLine, but with one text per language, chosen by Pick when the text is composed.
struct MemLine {
    int step;
    int indent;
    // The columns are given as Serbian, Serbian with diacritics, English, the order of kMemCycle,
    // kMemCycleSce and kMemCycleE in kMemLines.
    Texts3 text;
};

// The cycle line that ends both step 1 and step 2, one constant per language.
constexpr std::string_view kMemCycle = "* Obrada ciklusa citanja (rds=1) ili upisa (wrs=1)";
constexpr std::string_view kMemCycleE = "* Read bus cycle (rds=1) or write bus cycle (wrs=1)";
constexpr std::string_view kMemCycleSce = "* Obrada ciklusa čitanja (rds=1) ili upisa (wrs=1)";

// Step 0 has four lines, step 1 three and step 2 two. Any other memory step matches nothing and
// composes the empty string.
constexpr MemLine kMemLines[] = {
    {0, 0, {"T = 00   if (rw, ldTIME)", "T = 00   if (rw, ldTIME)", "T = 00   if (rw, ldTIME)"}},
    {0,
     0,
     {"* Faza cekanja na zahtev mastera na magistrali",
      "* Faza čekanja na zahtev mastera na magistrali", "* Waiting for bus master request"}},
    {0,
     0,
     {"* Ako ima zahteva za obradom (rw=1) postavlja",
      "* Ako ima zahteva za obradom (rw=1) postavlja", "* If there is bus master request (rw=1)"}},
    {0,
     0,
     {"  se ldTIME i prelazi na stanje T=01", "  se ldTIME i prelazi na stanje T=01",
      "  set signal ldTIME=1 and go to T=01 state"}},
    {1,
     0,
     {"T = 01   OEfcbus, if (access*rds, PDRin),", "T = 01   OEfcbus, if (access*rds, PDRin),",
      "T = 01   OEfcbus, if (access*rds, PDRin),"}},
    {1,
     26,
     {"if (not(access), decTIME)", "if (not(access), decTIME)", "if (not(access), decTIME)"}},
    {1, 0, {kMemCycle, kMemCycleSce, kMemCycleE}},
    {2,
     0,
     {"T = 02   OEfcbus, if (rw, fcbus), if (rds, OEdata)",
      "T = 02   OEfcbus, if (rw, fcbus), if (rds, OEdata)",
      "T = 02   OEfcbus, if (rw, fcbus), if (rds, OEdata)"}},
    {2, 0, {kMemCycle, kMemCycleSce, kMemCycleE}},
};

// TextLanguage::S breaks out to the final return, which also covers any value outside the enum, so
// every call yields a text.
std::string_view Pick(TextLanguage language, const Texts3& t) {
    switch (language) {
        case TextLanguage::Sce:
            return t.sce;
        case TextLanguage::E:
            return t.e;
        case TextLanguage::S:
            break;
    }
    return t.s;
}

}  // namespace

// The lines are built the same way as in AppendLines, with the language column picked per line. No
// header of step counters is written.
std::string ComposeMemText(TextLanguage language, int memStep) {
    std::string text;
    for (const MemLine& line : kMemLines) {
        if (line.step != memStep) continue;
        text.append(static_cast<std::size_t>(line.indent), ' ');
        text += Pick(language, line.text);
        text += kCrLf;
    }
    // The waiting step is the only one whose text ends without a line break.
    if (memStep == 0) text.resize(text.size() - kCrLf.size());
    return text;
}

// "S" and "S_CE" share the Serbian prefix and indent 24, and "E" uses indent 26. Any other code
// leaves the prefix empty and the indent 0, so the lines still appear, unindented.
std::string ComposeDeviceSection(std::string_view languageCode, int tdevice) {
    std::string_view prefix;
    std::size_t indent = 0;
    if (languageCode == "S_CE" || languageCode == "S") {
        prefix = "Periferija: ";
        indent = 24;
    } else if (languageCode == "E") {
        prefix = "Peripheral: ";
        indent = 26;
    }
    std::string text(prefix);
    bool first = true;
    // The first matching line follows the prefix directly. Each later one starts with CR LF and
    // the indent, so the section ends without a break. For "E" and step 1 the result is
    // "Peripheral: T=01  if (not(access)*RQ, decTIME)," and four more lines at 26 blanks. A step
    // outside 0 to 2 leaves only the prefix.
    for (const UnitLine& line : kDevice) {
        if (line.step != tdevice) continue;
        if (!first) {
            text += kCrLf;
            text.append(indent, ' ');
        }
        text += line.text;
        first = false;
    }
    return text;
}

// The header shows the counters in hexadecimal, so `tmem` 16 reads "Tmem=10", matching the labels
// of kDmaMem.
std::string ComposeDmaText(std::string_view languageCode, int tper, int tbus, int tmem,
                           int tdevice) {
    std::string text = "Tper=" + TwoHexDigits(tper) + ", Tbus=" + TwoHexDigits(tbus) +
                       ", Tmem=" + TwoHexDigits(tmem) + ", Tdevice=" + TwoHexDigits(tdevice);
    // Every appended listing line ends in CR LF, so the device section that follows starts on its
    // own line.
    text += kCrLf;
    AppendLines(text, kDmaPer, tper);
    AppendLines(text, kDmaCpu, tbus);
    AppendLines(text, kDmaMem, tmem);
    text += ComposeDeviceSection(languageCode, tdevice);
    return text;
}

// The header uses decimal, unlike the DMA header. For steps 0 to 7 both forms look the same, for
// example "Tper=07".
std::string ComposeKpText(std::string_view languageCode, int tper, int tbus, int tdevice) {
    std::string text = "Tper=" + TwoDecimalDigits(tper) + ", Tbus=" + TwoDecimalDigits(tbus) +
                       ", Tdevice=" + TwoDecimalDigits(tdevice);
    text += kCrLf;
    AppendLines(text, kKonPer, tper);
    AppendLines(text, kKonCpu, tbus);
    text += ComposeDeviceSection(languageCode, tdevice);
    return text;
}

}  // namespace drimo
