#include "core/regedit/staging.h"

namespace drimo {

void Reg_TakeCpu(StateSet& s) {
    ParameterSet& edited = s.params.EditedParameters;
    const ParameterSet& working = s.params.WorkingParameters;
    edited.TimeStep = working.TimeStep;  // the time_ON box rounds with it

    const Cpu& cpu = s.live.cpu;
    CpuStagingRegisters& st = s.staging.Cpu;
    st.R = cpu.GPR;
    st.SP = cpu.SP;
    st.PC = cpu.PC;
    st.X = cpu.X;
    st.Y = cpu.Y;
    st.IRH = cpu.IRH;
    st.IRL = cpu.IRL;
    st.MAR = cpu.MAR;
    st.MDR = cpu.MDR;
    st.IBUS = cpu.IBUS;
    st.DBUS = s.live.bus.DBUS;
    st.ABUS = s.live.bus.ABUS;
    st.ALUSHIFT = cpu.AluResult;
    st.IVTP = cpu.IVTP;
    for (int k = 0; k < 4; ++k) st.IMR[3 - k] = cpu.IMR[k];
    st.PSW = cpu.PSW;
    edited.time_ON = working.time_ON;
}

int16_t Reg_CompareCpu(StateSet& s) {
    s.staging.UnitChangeFlags.clear();
    const Cpu& cpu = s.live.cpu;
    const CpuStagingRegisters& st = s.staging.Cpu;
    bool differs = st.R != cpu.GPR || st.SP != cpu.SP || st.PC != cpu.PC || st.X != cpu.X ||
                   st.Y != cpu.Y || st.IRH != cpu.IRH || st.IRL != cpu.IRL || st.MAR != cpu.MAR ||
                   st.MDR != cpu.MDR || st.IBUS != cpu.IBUS || st.DBUS != s.live.bus.DBUS ||
                   st.ABUS != s.live.bus.ABUS || st.ALUSHIFT != cpu.AluResult ||
                   st.IVTP != cpu.IVTP || st.PSW != cpu.PSW;
    for (int k = 0; k < 4; ++k) differs = differs || st.IMR[3 - k] != cpu.IMR[k];
    differs = differs || s.params.EditedParameters.time_ON != s.params.WorkingParameters.time_ON;
    return differs ? 1 : 0;
}

void Reg_ApplyCpu(StateSet& s) {
    Cpu& cpu = s.live.cpu;
    const CpuStagingRegisters& st = s.staging.Cpu;
    cpu.GPR = st.R;
    cpu.SP = st.SP;
    cpu.PC = st.PC;
    cpu.X = st.X;
    cpu.Y = st.Y;
    cpu.IRH = st.IRH;
    cpu.IRL = st.IRL;
    cpu.MAR = st.MAR;
    cpu.MDR = st.MDR;
    cpu.IBUS = st.IBUS;
    s.live.bus.DBUS = st.DBUS;
    s.live.bus.ABUS = st.ABUS;
    cpu.AluResult = st.ALUSHIFT;
    cpu.IVTP = st.IVTP;
    for (int k = 0; k < 4; ++k) cpu.IMR[k] = st.IMR[3 - k] != 0 ? 1 : 0;
    cpu.PSW = st.PSW;

    int32_t& timeOn = s.params.EditedParameters.time_ON;
    const int32_t step = s.params.WorkingParameters.TimeStep;
    if (step > 0) timeOn = timeOn / step * step;  // toward zero; no division by a bad step
    s.params.WorkingParameters.time_ON = timeOn;

    if (s.sys_time != 0) return;
    StartValueStore& start = s.params.StartValues;
    CpuStartValues& c = start.Cpu;
    c.GPR = cpu.GPR;
    c.SP = cpu.SP;
    c.PC = cpu.PC;
    c.X = cpu.X;
    c.Y = cpu.Y;
    c.IRH = cpu.IRH;
    c.IRL = cpu.IRL;
    c.MAR = cpu.MAR;
    c.MDR = cpu.MDR;
    c.IVTP = cpu.IVTP;
    for (int k = 0; k < 4; ++k) c.IMR[k] = cpu.IMR[k];
    c.PSW = cpu.PSW;
    start.time_ON = s.params.WorkingParameters.time_ON;
}

}  // namespace drimo
