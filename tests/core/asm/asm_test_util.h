/*
 * Helpers shared by the assembler tests. They build CR LF sources, split the assembler's message
 * text into lines, and run one ASM_Prevodjenje command at construction, keeping the assembler, the
 * memory images and the outcome together for inspection.
 */
#pragma once
#include <string>
#include <vector>

#include "core/asm/assembler.h"

namespace drimo::test {

// Lines joined with CR LF, as the editor hands its text over.
inline std::string Src(std::initializer_list<std::string> lines) {
    // Every line, the last one included, gets a CR LF, so the source always ends in a line break.
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Splits AsmMessageText on CR LF only, so TAB characters stay inside their line. Empty text yields
// one empty element, and text ending in CR LF yields a trailing empty element.
inline std::vector<std::string> MessageLines(const Assembler& a) {
    std::vector<std::string> out;
    const std::string& t = a.AsmMessageText;
    size_t start = 0;
    for (;;) {
        const size_t at = t.find("\r\n", start);
        out.push_back(t.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 2;
    }
    return out;
}

// The command runs in the constructor, so all fields already hold its results. The defaults are
// language "E", command "syntax" and system time 0.
struct AsmRun {
    Assembler a;
    MemoryImages mem;
    AsmCommandOutcome outcome;
    AsmRun(const std::string& source, const std::string& language = "E",
           const std::string& command = "syntax", int64_t sysTime = 0) {
        a.CurrentLanguage = language;
        outcome = a.ASM_Prevodjenje(command, source, mem, sysTime);
    }
    std::vector<std::string> Lines() const { return MessageLines(a); }
};

}  // namespace drimo::test
