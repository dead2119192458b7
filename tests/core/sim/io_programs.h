#pragma once
// Programs of the processor that drive the I/O units, and a rig that assembles and loads them;
// shared by the tests that run whole programs through the clock loop.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/asm/assembler.h"
#include "io_program_sources.h"
#include "sim_fixture.h"

namespace drimo::testing {

// The default rig that also assembles a program into memory.
struct ProgramLoadingRig : DefaultRig {
    // Assembles and loads the program, then makes the update pass a load is followed by.
    void Load(const std::string& source) {
        Assembler a;
        a.CurrentLanguage = "E";
        a.ASM_Prevodjenje("compile_load", source, m->memory);
        ASSERT_EQ(a.FatalCount, 0) << a.AsmMessageText;
        sim.Sim_ClockLoop(*m, ClockMode::Azuriranje);
    }
};

}  // namespace drimo::testing
