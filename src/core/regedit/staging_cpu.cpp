/*
 * Moves the CPU registers, the IBUS/DBUS/ABUS buses, the ALU result, IMR and time_ON between the
 * live machine and the staging copy. At simulated time 0 it also moves them into the start values.
 * Take fills staging from live, Compare reports whether staging differs, and Apply writes staging
 * back. The registers listed in kCpuRegisterMembers are copied through that table's member
 * pointers, so each of the three functions treats the same set alike.
 */
#include "core/regedit/register_members.h"
#include "core/regedit/staging.h"

namespace drimo {

void Reg_TakeCpu(StateSet& s) {
    ParameterSet& edited = s.params.EditedParameters;
    const ParameterSet& working = s.params.WorkingParameters;
    // The TimeStep copy comes before any edit, so the time_ON box rounds with the step that Apply
    // will use.
    edited.TimeStep = working.TimeStep;  // the time_ON box rounds with it

    const Cpu& cpu = s.live.cpu;
    CpuStagingRegisters& st = s.staging.Cpu;
    st.R = cpu.GPR;
    for (const CpuRegisterMember& r : kCpuRegisterMembers) st.*r.staging = cpu.*r.live;
    st.IBUS = cpu.IBUS;
    st.DBUS = s.live.bus.DBUS;
    st.ABUS = s.live.bus.ABUS;
    st.ALUSHIFT = cpu.AluResult;
    // IMR is stored reversed: live IMR[3] goes to staging IMR[0], matching the bit-3-first order
    // of the box.
    for (int k = 0; k < 4; ++k) st.IMR[3 - k] = cpu.IMR[k];
    edited.time_ON = working.time_ON;
}

int16_t Reg_CompareCpu(StateSet& s) {
    // The CPU has no units, so the flags are left empty for the caller.
    s.staging.UnitChangeFlags.clear();
    const Cpu& cpu = s.live.cpu;
    const CpuStagingRegisters& st = s.staging.Cpu;
    bool differs = st.R != cpu.GPR || st.IBUS != cpu.IBUS || st.DBUS != s.live.bus.DBUS ||
                   st.ABUS != s.live.bus.ABUS || st.ALUSHIFT != cpu.AluResult;
    for (const CpuRegisterMember& r : kCpuRegisterMembers)
        differs = differs || st.*r.staging != cpu.*r.live;
    for (int k = 0; k < 4; ++k) differs = differs || st.IMR[3 - k] != cpu.IMR[k];
    differs = differs || s.params.EditedParameters.time_ON != s.params.WorkingParameters.time_ON;
    return differs ? 1 : 0;
}

void Reg_ApplyCpu(StateSet& s) {
    Cpu& cpu = s.live.cpu;
    const CpuStagingRegisters& st = s.staging.Cpu;
    cpu.GPR = st.R;
    for (const CpuRegisterMember& r : kCpuRegisterMembers) cpu.*r.live = st.*r.staging;
    cpu.IBUS = st.IBUS;
    s.live.bus.DBUS = st.DBUS;
    s.live.bus.ABUS = st.ABUS;
    cpu.AluResult = st.ALUSHIFT;
    // Any nonzero staged IMR entry becomes 1 in the live machine.
    for (int k = 0; k < 4; ++k) cpu.IMR[k] = st.IMR[3 - k] != 0 ? 1 : 0;

    int32_t& timeOn = s.params.EditedParameters.time_ON;
    const int32_t step = s.params.WorkingParameters.TimeStep;
    // For example, 1234 with step 100 becomes 1200, and −1234 becomes −1200.
    if (step > 0) timeOn = timeOn / step * step;  // toward zero; no division by a bad step
    s.params.WorkingParameters.time_ON = timeOn;

    // After time 0 only the live state changes; the start values that Clear restores stay as they
    // were. The buses and ALU result are never start values.
    if (s.sys_time != 0) return;
    StartValueStore& start = s.params.StartValues;
    CpuStartValues& c = start.Cpu;
    c.GPR = cpu.GPR;
    for (const CpuRegisterMember& r : kCpuRegisterMembers) c.*r.start = cpu.*r.live;
    // The start IMR keeps the live order, not the reversed staging order.
    for (int k = 0; k < 4; ++k) c.IMR[k] = cpu.IMR[k];
    start.time_ON = s.params.WorkingParameters.time_ON;
}

}  // namespace drimo
