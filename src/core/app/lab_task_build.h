#pragma once
// Builds a lab task's context file from its assembly source, with the program itself: the
// simulator's defaults, the configuration the source asks for, the program assembled and
// loaded at time 0, and the start state written by the context file writer.
//
// A source asks for its configuration in comment lines "!# NAME = VALUE" (NAME "KIND": the
// control-unit kind 0 to 3) and states what the run promises in lines "!= WHAT = x.HHHH"
// (WHAT a register R0..R15, PC, SP, PSW, or a memory word [x.HHHH]).
#include <cstdint>
#include <string>
#include <vector>

namespace drimo {

struct LabTaskPromise {
    std::string what;  // "R1", "PC", "SP", "PSW" or "[x.0150]"
    uint16_t value = 0;
};

struct LabTaskSource {
    std::string text;  // lines joined by CR LF, as the editor hands them over
    int controlUnitKind = 0;
    std::vector<LabTaskPromise> promises;
    std::string error;  // empty when the source was understood
};

// Reads a source file and its "!#" and "!=" lines.
LabTaskSource Lab_ReadTaskSource(const std::string& path);

// Writes the context file of the source at sourcePath to outPath. Empty on success, else what
// went wrong (the assembler's messages, a file error).
std::string Lab_BuildTaskFile(const std::string& sourcePath, const std::string& outPath);

}  // namespace drimo
