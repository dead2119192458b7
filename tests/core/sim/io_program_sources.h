#pragma once
// Programs of the processor that drive the I/O units, as assembly text; the core tests run them
// through the clock loop and the gui tests paint every window along their runs.

#include <initializer_list>
#include <string>

namespace drimo::testing {

// Assembly source, one line a string, with the line ends the assembler reads.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// KP1.1 (group address 4) in input mode: the program sets IER and CR, polls SR until a word is
// ready, reads DR and stores it; twice.
inline const std::string kReadFromDevice = Lines({
    "        ORG = x.100",
    "        LDIMM x.42, R1",
    "        STMEM x.F102, R1",
    "        LDIMM 5, R1",
    "        STMEM x.F100, R1",
    "        LDIMM 1, R3",
    "WAIT:   LDMEM x.F101, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT",
    "        LDMEM x.F103, R4",
    "        STMEM x.0200, R4",
    "WAIT2:  LDMEM x.F101, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT2",
    "        LDMEM x.F103, R4",
    "        STMEM x.0201, R4",
    "        HALT",
    "        END",
});

// DMA1.1 (group address 0) copies a block of three words; the program waits for SR0 and stores
// the word count and the status. `cr` picks the mode: x.B4 a burst memory to memory, x.25 cycle
// stealing from the device into memory.
inline std::string DmaBlock(const char* cr) {
    return Lines({
        "        ORG = x.100",
        "        LDIMM x.300, R1",
        "        STMEM x.F005, R1",
        "        LDIMM x.400, R1",
        "        STMEM x.F006, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F004, R1",
        std::string("        LDIMM ") + cr + ", R1",
        "        STMEM x.F000, R1",
        "        LDIMM 1, R3",
        "WAIT:   LDMEM x.F001, R2",
        "        AND R2, R3, R2",
        "        BEQL WAIT",
        "        LDMEM x.F004, R4",
        "        STMEM x.0500, R4",
        "        LDMEM x.F001, R4",
        "        STMEM x.0501, R4",
        "        HALT",
        "        ORG = x.300",
        "        DC x.1111",
        "        DC x.2222",
        "        DC x.3333",
        "        END",
    });
}

// A KP unit's vectored interrupt: the program writes 2 to the unit's IER and x.E to its CR
// (level mode, start, interrupt enable, output) and waits; the request runs through the chain
// to the handler at x.180 (entry 2 of the table at IVTP 000C), which stores x.99 at 0210 and
// halts.
inline std::string KpInterrupt(const char* ier, const char* cr) {
    return Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        ORG = x.100",
        "        LDIMM 2, R1",
        std::string("        STMEM ") + ier + ", R1",
        "        LDIMM x.E, R1",
        std::string("        STMEM ") + cr + ", R1",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        LDIMM x.99, R5",
        "        STMEM x.0210, R5",
        "        HALT",
        "        END",
    });
}

// Fixed entries (VARD): KP1.1 (level 1) and KP2.1 (level 2) request while interrupts are off, so
// both requests are held when they are turned on. Level 1's handler writes x.91 to x.0211, level
// 2's x.98. `maskLevel2` leaves level 2 out of IMR.
inline std::string TwoRequestsAtOnce(bool maskLevel2) {
    return Lines({
        "        ORG = x.11",
        "        DC x.180",
        "        DC x.1A0",
        "        ORG = x.100",
        "        VARD",
        "        INTD",
        "        LDIMM 2, R1",
        maskLevel2 ? "        MVRIR R1, IMR" : "",
        "        STMEM x.F102, R1",
        "        STMEM x.F202, R1",
        "        LDIMM x.E, R1",
        "        STMEM x.F100, R1",
        "        STMEM x.F200, R1",
        "        LDIMM 8, R2",
        "WAIT:   DEC R2",
        "        BNEQ WAIT",
        "        INTE",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        LDIMM x.91, R5",
        "        STMEM x.0211, R5",
        "        HALT",
        "        ORG = x.1A0",
        "        LDIMM x.98, R5",
        "        STMEM x.0211, R5",
        "        HALT",
        "        END",
    });
}

// Both requests held under every level of IMR: the entry taken is level 2's, 6.
inline const std::string kTwoRequestsAtOnce = TwoRequestsAtOnce(false);
// Level 2 masked: the processor accepts level 1 and takes entry 5.
inline const std::string kMaskedHigherBesideAccepted = TwoRequestsAtOnce(true);

// KP1.1 reads words from its device by interrupt in level mode: the handler stores each word,
// and on the third it stops the controller (CR = 0) while the next word's request is already
// on the line; the main program waits for three words, marks x.0310 and halts. `stop` is where
// the controller is stopped: "handler", or "main" with interrupts off around the stop (the
// handler has read further words by then).
// `cr` is the control word that starts it (x.F level mode, x.7 pulse mode); `edge` makes the
// processor latch each request (EDGE).
inline std::string KpStopsWhileRequesting(const std::string& stop, const char* cr = "x.F",
                                          bool edge = false) {
    const bool inHandler = stop == "handler";
    return Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        ORG = x.100",
        "        LDIMM x.300, R6",
        "        LDIMM 0, R7",
        "        LDIMM 3, R8",
        "        LDIMM 2, R1",
        "        STMEM x.F102, R1",
        std::string("        LDIMM ") + cr + ", R1",
        "        STMEM x.F100, R1",
        edge ? "        EDGE" : "",
        "        INTE",
        "LOOP:   CMP R7, R8",
        "        BLSS LOOP",
        inHandler ? "" : "        INTD",
        inHandler ? "" : "        LDIMM 0, R1",
        inHandler ? "" : "        STMEM x.F100, R1",
        inHandler ? "" : "        INTE",
        "        LDIMM x.77, R1",
        "        STMEM x.0310, R1",
        "        HALT",
        "        ORG = x.180",
        "        LDMEM x.F103, R9",
        "        STRI [R6], R9",
        "        INC R6",
        "        INC R7",
        "        CMP R7, R8",
        "        BNEQ BACK",
        inHandler ? "        LDIMM 0, R9" : "",
        inHandler ? "        STMEM x.F100, R9" : "",
        "BACK:   RTI",
        "        END",
    });
}

}  // namespace drimo::testing
