/*
 * Moves DMA registers (units 9..12) and KP registers (units 1..8) between the live machine, the
 * staging copy and the start values. The device registers and valid flags of the same unit number
 * travel with them. Take copies one live unit into the staging slot of the same number. Compare
 * examines a whole group and writes one flag per unit into UnitChangeFlags. Apply copies a staging
 * record into a live unit, which may be a different one, and at simulated time 0 also into the
 * start values. Numbers outside a kind's range make Take and Apply return without touching
 * anything.
 */
#include "core/regedit/staging.h"

namespace drimo {
namespace {

// These range checks are what keep the direct unit-number indexing of the staging and live arrays
// inside bounds.
bool IsDma(int unit) {
    return unit >= 9 && unit <= 12;
}
bool IsKp(int unit) {
    return unit >= 1 && unit <= 8;
}

// Registers and valid flags are always moved and compared as a pair.
void TakeDevice(const DeviceState& live, DeviceStagingRegisters& st) {
    st.Registers = live.DeviceRegisters;
    st.Valid = live.DeviceValid;
}

bool DeviceDiffers(const DeviceState& live, const DeviceStagingRegisters& st) {
    return live.DeviceRegisters != st.Registers || live.DeviceValid != st.Valid;
}

void ApplyDevice(const DeviceStagingRegisters& st, DeviceState& live) {
    live.DeviceRegisters = st.Registers;
    live.DeviceValid = st.Valid;
}

void CopyDeviceRegisters(const DeviceState& from, DeviceState& to) {
    to.DeviceRegisters = from.DeviceRegisters;
    to.DeviceValid = from.DeviceValid;
}

}  // namespace

void Reg_TakeDma(StateSet& s, int unit) {
    if (!IsDma(unit)) return;
    const DmaState& live = s.live.io.dma[unit].st;
    // The staging slot is indexed by the unit number itself, not counted from 0.
    s.staging.Dma[unit] = {.CR = live.DmaCR,
                           .SR = live.DmaSR,
                           .DR = live.DmaDR,
                           .IER = live.DmaIER,
                           .AR1 = live.DmaAR1,
                           .AR2 = live.DmaAR2,
                           .WCR = live.DmaWCR};
    TakeDevice(s.live.io.dev[unit].st, s.staging.Device[unit]);
}

int16_t Reg_CompareDma(StateSet& s) {
    bool any = false;
    std::string& flags = s.staging.UnitChangeFlags;
    flags.clear();
    // All four units are examined even after one differs, so every flag is written.
    for (int u = 9; u <= 12; ++u) {
        const DmaState& live = s.live.io.dma[u].st;
        const DmaStagingRegisters& st = s.staging.Dma[u];
        const bool differs = st.CR != live.DmaCR || st.SR != live.DmaSR || st.DR != live.DmaDR ||
                             st.IER != live.DmaIER || st.AR1 != live.DmaAR1 ||
                             st.AR2 != live.DmaAR2 || st.WCR != live.DmaWCR ||
                             DeviceDiffers(s.live.io.dev[u].st, s.staging.Device[u]);
        // Each flag is inserted at the front, so the last unit ends up first. If only unit 9
        // differs, the flags read "0001".
        flags.insert(flags.begin(), differs ? '1' : '0');
        any = any || differs;
    }
    return any ? 1 : 0;
}

void Reg_ApplyDma(StateSet& s, int unit, int record) {
    // The record may name another unit, which lets one unit's staged values be placed into a
    // different live unit.
    if (!IsDma(unit) || !IsDma(record)) return;
    DmaState& live = s.live.io.dma[unit].st;
    const DmaStagingRegisters& st = s.staging.Dma[record];
    live.DmaCR = st.CR;
    live.DmaSR = st.SR;
    live.DmaDR = st.DR;
    live.DmaIER = st.IER;
    live.DmaAR1 = st.AR1;
    live.DmaAR2 = st.AR2;
    live.DmaWCR = st.WCR;
    DeviceState& dev = s.live.io.dev[unit].st;
    ApplyDevice(s.staging.Device[record], dev);
    if (s.sys_time != 0) return;
    // The start DMA array counts from 0 (unit 9 is index 0), while the start device array covers
    // all units from unit 1, so unit 9 uses Devices[8].
    DmaState& start = s.params.StartValues.Dma[static_cast<std::size_t>(unit - 9)];
    start.DmaCR = live.DmaCR;
    start.DmaSR = live.DmaSR;
    start.DmaDR = live.DmaDR;
    start.DmaIER = live.DmaIER;
    start.DmaAR1 = live.DmaAR1;
    start.DmaAR2 = live.DmaAR2;
    start.DmaWCR = live.DmaWCR;
    // The start values are copied from the live state just written, so they hold exactly what was
    // applied.
    CopyDeviceRegisters(dev, s.params.StartValues.Devices[static_cast<std::size_t>(unit - 1)]);
}

void Reg_TakeKp(StateSet& s, int unit) {
    if (!IsKp(unit)) return;
    const KpState& live = s.live.io.kp[unit].st;
    s.staging.Kp[unit] = {.CR = live.KpCR, .SR = live.KpSR, .DR = live.KpDR, .IER = live.KpIER};
    TakeDevice(s.live.io.dev[unit].st, s.staging.Device[unit]);
}

int16_t Reg_CompareKp(StateSet& s, int group) {
    // Group 1 means units 1..4; any other group means 5..8. If only KP1.2 differs, the flags read
    // "0010".
    const int first = group == 1 ? 1 : 5;
    bool any = false;
    std::string& flags = s.staging.UnitChangeFlags;
    flags.clear();
    for (int u = first; u < first + 4; ++u) {
        const KpState& live = s.live.io.kp[u].st;
        const KpStagingRegisters& st = s.staging.Kp[u];
        const bool differs = st.CR != live.KpCR || st.SR != live.KpSR || st.DR != live.KpDR ||
                             st.IER != live.KpIER ||
                             DeviceDiffers(s.live.io.dev[u].st, s.staging.Device[u]);
        flags.insert(flags.begin(), differs ? '1' : '0');
        any = any || differs;
    }
    return any ? 1 : 0;
}

void Reg_ApplyKp(StateSet& s, int unit, int record) {
    if (!IsKp(unit) || !IsKp(record)) return;
    KpState& live = s.live.io.kp[unit].st;
    const KpStagingRegisters& st = s.staging.Kp[record];
    live.KpCR = st.CR;
    live.KpSR = st.SR;
    live.KpDR = st.DR;
    live.KpIER = st.IER;
    DeviceState& dev = s.live.io.dev[unit].st;
    ApplyDevice(s.staging.Device[record], dev);
    if (s.sys_time != 0) return;
    // KP start values and start device registers share the index unit−1.
    KpState& start = s.params.StartValues.Kp[static_cast<std::size_t>(unit - 1)];
    start.KpCR = live.KpCR;
    start.KpSR = live.KpSR;
    start.KpDR = live.KpDR;
    start.KpIER = live.KpIER;
    CopyDeviceRegisters(dev, s.params.StartValues.Devices[static_cast<std::size_t>(unit - 1)]);
}

}  // namespace drimo
