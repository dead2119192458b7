// Feeds damaged context files to the reader. Half the inputs are raw text; the other half are
// edits (line number, new text) of a valid file, so the checks deep inside a block are reached.
// Every file the reader accepts must write back and read again to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/statefiles/context_file.h"

namespace {

using namespace drimo;

ContextBlock ValidBlock() {
    ContextBlock b;
    StartValueStore& v = b.Values;
    v.TimeStep = 10;
    for (ClockGroup g : kClockGroups) {
        v.ClockPeriod[g] = 30;
        v.ClockStop[g] = 1;
    }
    v.MemAccessTime = 5;
    v.UnitCount[IoGroup::KP1] = 1;
    v.UnitCount[IoGroup::DMA] = 1;
    DisplayState& d = v.Display;
    d.StatRecordCount = 2;
    d.SidePanelView = "Parameters";
    d.Broj_startnih_ekrana = 1;
    d.GprPage = d.FlogPage = d.FshfPage = d.FzonePage = 1;
    for (int i = 0; i < kSignalTableSize; ++i) {
        if (SignalTableEntryHasStart(i)) d.SignalTable[i] = i >= 75 && i <= 104 ? "0000" : "0";
    }
    d.SignalTable[152] = "120";
    d.ModuleFileNames.fill("default");
    b.Memory.SetWord(0x0100, 0xF141);
    b.StatisticsFlag = "DA";
    b.StatRecords = {"0101", "1 1 0"};
    return b;
}

std::vector<std::string> ValidLines() {
    ContextFile f;
    f.Time = 120;
    f.A = ValidBlock();
    f.B = ValidBlock();
    return Context_FormatFile(f);
}

void CheckRoundTrip(const std::vector<std::string>& lines) {
    ContextParseResult r = Context_ParseFile(lines);
    if (!r.file) return;
    const std::vector<std::string> again = Context_FormatFile(*r.file);
    ContextParseResult r2 = Context_ParseFile(again);
    if (!r2.file) std::abort();
    if (Context_FormatFile(*r2.file) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        while (from <= input.size()) {
            std::size_t end = input.find('\n', from);
            if (end == std::string::npos) end = input.size();
            lines.push_back(input.substr(from, end - from));
            from = end + 1;
        }
        CheckRoundTrip(lines);
        return 0;
    }
    static const std::vector<std::string> valid = ValidLines();
    std::vector<std::string> lines = valid;
    // Edits: two bytes of line number, one byte of length, then the text; a line number past
    // the end cuts the file there.
    std::size_t pos = 0;
    while (pos + 3 <= input.size()) {
        const std::size_t line = (static_cast<unsigned char>(input[pos]) << 8 |
                                  static_cast<unsigned char>(input[pos + 1])) %
                                 (lines.size() + 64);
        const std::size_t len = static_cast<unsigned char>(input[pos + 2]) % 40;
        pos += 3;
        const std::string text = input.substr(pos, len);
        pos += text.size();
        if (line >= lines.size()) {
            lines.resize(lines.size() > 64 ? lines.size() - 64 : 0);
        } else {
            lines[line] = text;
        }
    }
    CheckRoundTrip(lines);
    return 0;
}
