/*
 * Models a device access: a step counter waits at 0 for a request, loads the access time and moves
 * to 1 for a read or 2 for a write. It then counts the time down and reads or writes the register
 * at the current entry before returning to 0. Dev_Combinational derives the signals from the
 * latched state and the controller's inputs, and Dev_ClockEdge applies them.
 */
#include <cstddef>

#include "core/model/io_unit_logic.h"
#include "core/model/io_units.h"

namespace drimo {

void Dev_Combinational(IoUnits& io, int device) {
    if (!IsIoDevice(device)) return;
    PeripheralDevice& dv = io.dev[static_cast<size_t>(device)];
    DeviceSignals& s = dv.sig;
    const DeviceInputs& in = dv.in;
    s.q = dv.st;
    s.Tdevice = dv.st.DeviceStepCounter;
    s.CurrentEntry = dv.st.DeviceEntry;
    s.AccessTime = io.DeviceAccessTime[static_cast<size_t>(device)];
    const int S = s.Tdevice;
    const bool rq = s.q.DeviceRQ == 1;
    // access becomes 1 once DeviceTime reaches 0, and completion needs both it and a pending
    // request.
    s.access = s.q.DeviceTime == 0 ? 1 : 0;
    const bool done = rq && s.access == 1;
    const uint8_t read = (done && S == 1) ? 1 : 0;
    const uint8_t write = (done && S == 2) ? 1 : 0;
    s.REGin = write;
    s.REGout = read;
    s.reqwr_done = write;
    s.reqrd_done = read;
    s.incENTRY = s.clRQ = (done && (S == 1 || S == 2)) ? 1 : 0;
    s.ldPRP = read;
    s.stRQ = s.ldTIME = (S == 0 && (in.reqrd == 1 || in.reqwr == 1)) ? 1 : 0;
    s.decTIME = (rq && s.access == 0 && (S == 1 || S == 2)) ? 1 : 0;
    s.bv0 = 0;
    s.bv1 = (S == 0 && in.reqwr == 1) ? 1 : 0;
    s.incCNT = (S == 0 && in.reqrd == 1) ? 1 : 0;
    // ldCNT loads 2*bv1 + bv0: 2 when a write request starts, and 0 when step 1 or 2 has lost its
    // request or has finished.
    s.ldCNT = ((S == 0 && in.reqwr == 1) || ((S == 1 || S == 2) && !rq) || s.incENTRY == 1) ? 1 : 0;
    // Only the decoder output of the current entry is on, so at most one Vr is.
    s.Vr.fill(0);
    s.Vmp = 0;
    if (const int16_t* v = Dev_Valid(io, device, s.CurrentEntry); v != nullptr && *v == 1) {
        s.Vr[static_cast<size_t>(s.CurrentEntry)] = 1;
        s.Vmp = 1;
    }
    s.clVm = 0;  // nothing drives it: valid bits are only ever set
    // ENTRY may come from a file; only an entry in range reaches a register.
    if (s.REGout == 1) {
        const uint16_t* r = Dev_Register(io, device, s.CurrentEntry);
        s.RegisterOutput = r != nullptr ? *r : 0;
    }
}

void Dev_ClockEdge(IoUnits& io, int device) {
    if (!IsIoDevice(device)) return;
    PeripheralDevice& dv = io.dev[static_cast<size_t>(device)];
    DeviceState& st = dv.st;
    const DeviceSignals& s = dv.sig;
    const DeviceInputs& in = dv.in;
    io_logic::StepCounter(st.DeviceStepCounter, s.ldCNT, s.incCNT, 2 * s.bv1 + s.bv0);
    if (s.decTIME == 1) CountDown(st.DeviceTime);
    // The load comes after the countdown, so it wins when both are on.
    if (s.ldTIME == 1) st.DeviceTime = s.AccessTime;
    if (in.pstart == 1) st.DeviceEntry = 0;
    if (s.incENTRY == 1) {
        // The entry wraps to 0 after the last register, and a negative entry also restarts at 0.
        st.DeviceEntry = (st.DeviceEntry >= 0 && st.DeviceEntry < kDeviceRegisterCount - 1)
                             ? static_cast<int16_t>(st.DeviceEntry + 1)
                             : int16_t{0};
    }
    // The write goes to the entry captured in the pass, before the increment above, and sets that
    // entry's valid bit.
    if (s.REGin == 1) {
        if (uint16_t* r = Dev_Register(io, device, s.CurrentEntry)) {
            *r = in.PinLine;
            *Dev_Valid(io, device, s.CurrentEntry) = 1;
        }
    }
    if (s.ldPRP == 1) st.DevicePRP = s.RegisterOutput;
    if (s.stRQ == 1 && in.pstart == 0) st.DeviceRQ = 1;
    // pstart and clRQ win over a set, and pstart also blocks the set above.
    if (in.pstart == 1 || s.clRQ == 1) st.DeviceRQ = 0;
}

}  // namespace drimo
