#include "core/model/memory_dump.h"

#include <string_view>

#include "core/model/notation.h"

namespace drimo {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kHeading = "memory dump:";
constexpr int kLastDumpRow = 1920;  // row of EFE0..EFFF; F000 and above is the I/O area
constexpr int kPageLines = 316;
constexpr uint16_t kLastGroupAddress = 0xEFF8;

// 14 blanks, then 42 dashes separated by single blanks: in the proportional face blanks and
// dashes are narrow, and the line ends near the last column.
const std::string kSeparator = std::string(6, ' ') +
                               "        - - - - - - - - - - - - - - - - - - - - -" +
                               " - - - - - - - - - - - - - - - - - - - - -";

// In a fixed-pitch face every character is a column wide: the dashes run under the words and
// end with the last column, so the separator is no wider than the lines it separates.
constexpr std::size_t kLineWidth = 6 + 8 * 8;  // " HHHH)" and eight words with four blanks
const std::string kFixedSeparator = [] {
    constexpr std::size_t dashes = 30;
    std::string s(kLineWidth - (2 * dashes - 1), ' ');
    for (std::size_t k = 0; k < dashes; ++k) s += k == 0 ? "-" : " -";
    return s;
}();

// Blanks in front of a word that is not the first of its line: fewer before words with several
// of the wide letters D, A, B, C, E, so the columns stay near each other.
int GapBefore(std::string_view word) {
    int d = 0, wide = 0;
    for (char c : word) {
        if (c == 'D')
            ++d;
        else if (c == 'A' || c == 'B' || c == 'C' || c == 'E')
            ++wide;
    }
    if (d >= 3) return 2;
    if (d == 2 || (d == 1 && wide >= 1) || wide >= 3) return 3;
    return 4;
}

void AppendLineStart(std::string& out, uint16_t address) {
    out += ' ';
    out += Fmt_LongToHex4(address);
    out += ')';
}

void AppendZeroLine(std::string& out, uint16_t address) {
    AppendLineStart(out, address);
    for (int k = 0; k < 8; ++k) out += "    0000";
    out += kLineBreak;
}

void AppendDataLine(std::string& out, uint16_t address, std::string_view group, DumpFace face) {
    AppendLineStart(out, address);
    for (std::size_t k = 0; k < 8; ++k) {
        const std::string_view word = group.substr(4 * k, 4);
        const bool narrowed = k > 0 && face == DumpFace::Proportional;
        out.append(static_cast<std::size_t>(narrowed ? GapBefore(word) : 4), ' ');
        out += word;
    }
    out += kLineBreak;
}

void AppendSeparator(std::string& out, DumpFace face) {
    out += face == DumpFace::FixedPitch ? kFixedSeparator : kSeparator;
    out += kLineBreak;
}

}  // namespace

MemoryDumpPage Mem_DumpText(const MemoryImage& rows, int32_t& DumpPosition, DumpFace face) {
    MemoryDumpPage page;
    page.Text1 = std::string(kHeading) + std::string(kLineBreak) + std::string(kLineBreak);

    std::string lines;
    int lineCount = 0;
    int zeroRun = 0;
    const int firstRow = DumpPosition < 0 ? 1 : DumpPosition + 1;
    for (int i = firstRow; i <= kLastDumpRow; ++i) {
        const std::string_view row = rows.RowText(i);
        for (int j = 1; j <= 4; ++j) {
            const std::string_view group = row.substr(static_cast<std::size_t>(32 * (j - 1)), 32);
            const auto a = static_cast<uint16_t>(32 * (i - 1) + 8 * (j - 1));
            if (group.find_first_not_of('0') != std::string_view::npos) {
                if (zeroRun > 1) {
                    AppendSeparator(lines, face);
                    ++lineCount;
                }
                zeroRun = 0;
                AppendDataLine(lines, a, group, face);
                ++lineCount;
            } else if (zeroRun == 0) {
                zeroRun = 1;
                AppendZeroLine(lines, a);
                ++lineCount;
            } else if (i == kLastDumpRow) {
                // The end of the area is always shown, closing the run; not counted.
                if (a == kLastGroupAddress) {
                    AppendSeparator(lines, face);
                    AppendZeroLine(lines, a);
                }
            } else {
                ++zeroRun;
            }
        }
        if (lineCount > kPageLines) {
            DumpPosition = i;
            page.Text1 += "  *****   Ova lista nije konačna. ";
            page.Text1 += "Za nastavak pritisnite Continue   *****";
            page.Text1 += kLineBreak;
            page.Text1 += kLineBreak;
            page.Text1 += lines;
            page.Text1 += kLineBreak;
            page.Text1 += std::string(15, ' ');
            page.Text1 += "*****   Za nastavak ";
            page.Text1 += "liste pritisnuti taster Continue   *****";
            page.pageFull = true;
            page.Text2 = Fmt_LongToHex4(32 * i);
            return page;
        }
    }
    page.Text1 += lines;
    return page;
}

}  // namespace drimo
