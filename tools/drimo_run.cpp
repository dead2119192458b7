// drimo_run: runs a program headless with Prg+ and prints the processor's registers, PSW, the
// simulated time and chosen memory words.
//
//   drimo_run [options] [program]
//     program         a context file (.qvz), an assembly source (.asm) or a memory file (.mem);
//                     none: the default program
//     -w ADDR[:N]     print N words (default 1) from the hexadecimal address ADDR; repeatable
//     -k KIND         control-unit kind 0..3 (default 0)
//     -t TIME         time stop: end Prg+ at TIME time units (a multiple of 10)
//     -c CLOCKS       clock limit: end the run after CLOCKS processor clocks (default 2000000)
//     -l LANG         language of the messages: S, S_CE or E (default E)
//
// The registers, the time and the words go to the standard output, followed by the messages the
// run showed (the halt message), each on its own line. Refusals go to the error stream.
//
// Exit status: 0 the run ended at the halt; 1 it ended otherwise (the time stop); 2 a bad
// command line, or a program that was not loaded; 3 the clock limit was reached.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/asm/mem_file.h"
#include "core/model/notation.h"
#include "core/platform/null_host.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/file_messages.h"
#include "core/statefiles/text_file.h"

namespace {

using namespace drimo;

constexpr int kExitHalted = 0;
constexpr int kExitOther = 1;
constexpr int kExitRefused = 2;
constexpr int kExitClockLimit = 3;
constexpr long long kDefaultClockLimit = 2'000'000;  // processor clocks, some seconds of running

// Only what a headless run needs: messages are kept to be printed after the results, questions
// are No.
class ConsoleHost : public NullHost {
  public:
    void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

struct WordRange {
    uint16_t first = 0;
    int count = 1;
};

bool ParseHex16(const std::string& text, uint16_t& out) {
    if (text.empty() || text.size() > 4) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0') return false;
    out = static_cast<uint16_t>(v);
    return true;
}

bool EndsWith(const std::string& s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = s[s.size() - tail.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != tail[i]) return false;
    }
    return true;
}

int Usage() {
    std::cerr << "usage: drimo_run [-w ADDR[:N]]... [-k KIND] [-t TIME] [-c CLOCKS] [-l LANG] "
                 "[context.qvz|program.asm|program.mem]\n";
    return kExitRefused;
}

bool LoadProgram(Simulation& sim, const std::string& path, const std::string& language) {
    if (EndsWith(path, ".qvz")) {
        const StateFileReport report = OpenQVZ(path, sim.params, sim, "NE", language);
        for (const std::string& n : report.notices) std::cerr << n << '\n';
        if (!report.ok()) {
            std::cerr << (report.errorText.empty() ? "the context file was not read"
                                                   : report.errorText)
                      << '\n';
            return false;
        }
        return true;
    }
    if (EndsWith(path, ".mem")) {
        MemoryImage image = sim.machine->memory.MemoryRows;
        const auto boxes = Asm_ReadMemFile(path, image);
        if (!boxes.empty()) {
            for (const AsmBox& b : boxes) std::cerr << b.text << '\n';
            return false;
        }
        MemoryImages& m = sim.machine->memory;
        m.MemoryRows = image;
        m.MemoryBackup = image;
        m.InitialMemoryImage = image;
        return true;
    }
    const TextLines text = ReadTextLines(path, kSourceFileMaxBytes);
    if (!text.ok()) {
        const std::string refused = FileRefusedText(language, path, *text.error);
        if (!refused.empty())
            std::cerr << refused << '\n';
        else
            std::cerr << "cannot read " << path << ": " << text.error->detail << '\n';
        return false;
    }
    std::string source;
    for (const std::string& line : text.lines) source += line + "\r\n";
    Assembler a;
    a.CurrentLanguage = language;
    const AsmCommandOutcome outcome =
        a.ASM_Prevodjenje("compile_load", source, sim.machine->memory, sim.sim.sys_time);
    // An empty or too long source, fatal errors and a failed load all leave the memory as it
    // was; the assembler's message says why.
    if (!outcome.loaded) {
        std::cerr << a.AsmMessageText << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<WordRange> words;
    int kind = -1;  // -1: as the program leaves it
    std::string timeStop;
    long long clockLimit = kDefaultClockLimit;
    std::string language = "E";
    std::string program;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-w" && hasValue) {
            const std::string v = argv[++i];
            WordRange r;
            const auto colon = v.find(':');
            if (!ParseHex16(v.substr(0, colon), r.first)) return Usage();
            if (colon != std::string::npos) {
                r.count = std::atoi(v.c_str() + colon + 1);
                if (r.count < 1 || r.count > 65536) return Usage();
            }
            words.push_back(r);
        } else if (arg == "-k" && hasValue) {
            kind = std::atoi(argv[++i]);
            if (kind < 0 || kind > 3) return Usage();
        } else if (arg == "-t" && hasValue) {
            timeStop = argv[++i];
            if (timeStop.empty() || timeStop.size() > 10 ||
                timeStop.find_first_not_of("0123456789") != std::string::npos)
                return Usage();
        } else if (arg == "-c" && hasValue) {
            const std::string v = argv[++i];
            if (v.empty() || v.size() > 12 ||
                v.find_first_not_of("0123456789") != std::string::npos)
                return Usage();
            clockLimit = std::stoll(v);
            if (clockLimit < 1) return Usage();
        } else if (arg == "-l" && hasValue) {
            language = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && program.empty()) {
            program = arg;
        } else {
            return Usage();
        }
    }

    ConsoleHost host;
    Simulation sim(host);
    sim.CurrentLanguage = language;
    sim.Cfg_SetDefaults();
    if (!program.empty() && !LoadProgram(sim, program, language)) return kExitRefused;
    if (kind >= 0) {
        sim.params.StartValues.ControlUnitKind = kind;
        sim.params.WorkingParameters.ControlUnitKind = kind;
    }
    sim.Sim_ClockLoop(ClockMode::Azuriranje);
    if (!timeStop.empty()) {
        // The side panel's box holds tenths of the time.
        sim.sim.TimeStopChecked = 1;
        sim.sim.TimeStopText = std::to_string(std::stoll(timeStop) / 10);
    }
    // Runs in slices, so that the clock limit is looked at between them.
    const int64_t period = std::max<int64_t>(1, sim.params.WorkingParameters.ClockPeriod.values[0]);
    const int64_t limitTime = clockLimit > std::numeric_limits<int64_t>::max() / period
                                  ? std::numeric_limits<int64_t>::max()
                                  : sim.sim.sys_time + clockLimit * period;
    bool limitReached = false;
    sim.slice.maxYields = 1 << 30;
    sim.slice.maxTime = std::chrono::milliseconds(20);
    CommandResult r = sim.Step_PrgPlusCmd();
    while (r == CommandResult::Running) {
        if (!limitReached && sim.sim.sys_time >= limitTime) {
            limitReached = true;
            sim.Step_MoreCmd();  // asks the run to stop where it is
        }
        r = sim.Resume();
    }

    const Cpu& c = sim.machine->cpu;
    for (int k = 0; k < 16; ++k) {
        std::printf("R%-2d = %s%s", k, Fmt_LongToHex4(c.GPR[static_cast<std::size_t>(k)]).c_str(),
                    k % 4 == 3 ? "\n" : "   ");
    }
    std::printf("PC  = %s   SP  = %s   PSW = %s   halt = %d\n", Fmt_LongToHex4(c.PC).c_str(),
                Fmt_LongToHex4(c.SP).c_str(), Fmt_LongToHex4(c.PSW).c_str(), c.HaltFlag);
    std::printf("time = %lld\n", static_cast<long long>(sim.sim.sys_time));
    for (const WordRange& w : words) {
        for (int k = 0; k < w.count; ++k) {
            const auto a = static_cast<uint16_t>(w.first + k);
            std::printf("[%s] = %s\n", Fmt_LongToHex4(a).c_str(),
                        std::string(sim.machine->memory.MemoryRows.WordText(a)).c_str());
        }
    }
    for (const std::string& text : host.shown) std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    if (c.HaltFlag == 1) return kExitHalted;
    if (limitReached) {
        std::cerr << "drimo_run: the clock limit of " << clockLimit
                  << " processor clocks was reached before the halt (see -c)\n";
        return kExitClockLimit;
    }
    return kExitOther;
}
