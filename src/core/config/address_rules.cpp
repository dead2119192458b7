/*
 * Keeps the edited access settings in step with their dialog boxes: device access times, unit
 * addresses, interrupt pulses, memory access time and time ON. Each handler's answer, whether
 * Restore should be enabled, comes from comparing the edited and working sets. A box's Change
 * handler parses its text into the edited set. Its Left handler replaces an unusable entry with
 * the working value, snaps time ON to the time step and makes addresses unique. Corrected text is
 * written back through WriteBox, so the Change handler runs again on it.
 */
#include <algorithm>
#include <limits>

#include "core/config/dialog_rules.h"

namespace drimo {

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

bool PerUnit(AccessBox box) {
    return box == AccessBox::AccessTime || box == AccessBox::Address || box == AccessBox::IntrPulse;
}

bool ValidUnit(int device) {
    return device >= 1 && device <= kDeviceCount;
}

// Per-unit boxes index by device, so callers check ValidUnit first. TimeOn and MemAccessTime
// ignore the device.
int32_t& EditedItem(Parameters& params, AccessBox box, int device) {
    ParameterSet& e = params.EditedParameters;
    switch (box) {
        case AccessBox::AccessTime:
            return e.DeviceAccessTime[device];
        case AccessBox::Address:
            return e.UnitAddress[device];
        case AccessBox::IntrPulse:
            return e.IntrPulse[device];
        case AccessBox::MemAccessTime:
            return e.MemAccessTime;
        case AccessBox::TimeOn:
            break;
    }
    return e.time_ON;
}

int32_t WorkingItem(const Parameters& params, AccessBox box, int device) {
    const ParameterSet& w = params.WorkingParameters;
    switch (box) {
        case AccessBox::AccessTime:
            return w.DeviceAccessTime[device];
        case AccessBox::Address:
            return w.UnitAddress[device];
        case AccessBox::IntrPulse:
            return w.IntrPulse[device];
        case AccessBox::MemAccessTime:
            return w.MemAccessTime;
        case AccessBox::TimeOn:
            break;
    }
    return w.time_ON;
}

// Time ON is kept in time units but shown in tens, so 70 shows as 7.
std::string DisplayText(AccessBox box, int32_t value) {
    if (box == AccessBox::Address) return AddressText(value);
    if (box == AccessBox::TimeOn) return TimeBoxText(value);
    return std::to_string(value);
}

// The box's text written by the program: a new text raises the box's Change.
void WriteBox(Parameters& params, AccessBox box, int device, BoxUpdate& update, std::string text) {
    // An equal text neither touches the box nor reruns Change, so the Restore answer already in
    // the update is kept.
    if (update.text == text) return;
    update.text = std::move(text);
    update.restoreEnabled = Cfg_AccessBoxChanged(params, box, device, update.text);
}

}  // namespace

bool Cfg_AccessBoxChanged(Parameters& params, AccessBox box, int device, std::string_view text) {
    // On a per-unit box, an out-of-range device edits nothing and only reports the comparison.
    if (PerUnit(box) && !ValidUnit(device)) return Cfg_CheckAccessChanges(params);
    int32_t& item = EditedItem(params, box, device);
    if (box == AccessBox::Address) {
        std::optional<int32_t> address = BoxAddress(text);
        if (!address) return true;  // empty: the item keeps its value, Restore is enabled
        item = *address;
    } else {
        std::optional<int64_t> n = BoxDecimal(text);
        if (!n) return true;
        // time ON is typed in tens of time units: computed wide, kept within 32 bits.
        const int64_t value = box == AccessBox::TimeOn ? *n * 10 : *n;
        item = static_cast<int32_t>(std::min(value, kInt32Max));
    }
    return Cfg_CheckAccessChanges(params);
}

BoxUpdate Cfg_AccessBoxLeft(Parameters& params, AccessBox box, int device, std::string_view text) {
    // The Restore answer starts from the present comparison and is recomputed after each change
    // below.
    BoxUpdate update{std::string(text), Cfg_CheckAccessChanges(params)};
    if (PerUnit(box) && !ValidUnit(device)) return update;
    const bool empty = box == AccessBox::Address ? !BoxAddress(text) : !BoxDecimal(text);
    if (box == AccessBox::Address) {
        if (empty) {
            EditedItem(params, box, device) = WorkingItem(params, box, device);
            update.restoreEnabled = Cfg_CheckAccessChanges(params);
        }
        // This runs even for a usable address, so a duplicate typed into one unit is moved to the
        // smallest address no unit holds. The item is set again after WriteBox, whose Change has
        // already stored the text's value.
        const int16_t address = Cfg_MakeAddressUnique(params, static_cast<int16_t>(device));
        WriteBox(params, box, device, update, AddressText(address));
        EditedItem(params, box, device) = address;
        update.restoreEnabled = Cfg_CheckAccessChanges(params);
        return update;
    }
    if (box == AccessBox::TimeOn) {
        if (!empty) {
            // Example with a step of 30: "7" gives 70, which is not a multiple, so the box becomes
            // "6" and its Change stores 60. A clamped entry is rewritten the same way.
            const int64_t step = std::max<int32_t>(params.EditedParameters.TimeStep, 1);
            const int64_t typed = *BoxDecimal(text) * 10;
            const int64_t v = std::min(typed, kInt32Max);
            if (v % step != 0 || v != typed) {
                WriteBox(params, box, device, update, std::to_string((v / step) * step / 10));
            }
        } else {
            params.EditedParameters.time_ON = params.WorkingParameters.time_ON;
            WriteBox(params, box, device, update, TimeBoxText(params.EditedParameters.time_ON));
        }
        update.restoreEnabled = Cfg_CheckAccessChanges(params);
        return update;
    }
    // For the remaining boxes, only an empty or non-numeric entry is replaced by the working
    // value. Any number stays as typed.
    if (empty) {
        EditedItem(params, box, device) = WorkingItem(params, box, device);
        WriteBox(params, box, device, update, DisplayText(box, WorkingItem(params, box, device)));
        update.restoreEnabled = Cfg_CheckAccessChanges(params);
    }
    return update;
}

bool Cfg_CheckAccessChanges(const Parameters& params) {
    const ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    return e.DeviceAccessTime != w.DeviceAccessTime || e.UnitAddress != w.UnitAddress ||
           e.IntrPulse != w.IntrPulse || e.MemAccessTime != w.MemAccessTime ||
           e.time_ON != w.time_ON;
}

void Cfg_RestoreAccess(Parameters& params) {
    ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    e.MemAccessTime = w.MemAccessTime;
    e.time_ON = w.time_ON;
    e.DeviceAccessTime = w.DeviceAccessTime;
    e.UnitAddress = w.UnitAddress;
    e.IntrPulse = w.IntrPulse;
}

// Returns 0 for an invalid unit. When another unit shares the unit's address, the unit gets the
// smallest non-negative value absent from the snapshot. With held addresses 1, 0, 2 in that order,
// one pass lifts the candidate only to 1 and a second reaches 3, which is why the passes repeat.
int16_t Cfg_MakeAddressUnique(Parameters& params, int16_t unit) {
    if (!ValidUnit(unit)) return 0;
    PerDevice<int32_t>& addresses = params.EditedParameters.UnitAddress;
    const PerDevice<int32_t> snapshot = addresses;  // present and absent units alike
    for (int i = 1; i <= kDeviceCount; ++i) {
        if (snapshot[i] == addresses[unit] && i != unit) {
            int32_t c = 0;
            for (int round = 0; round < kDeviceCount; ++round) {
                for (int k = 1; k <= kDeviceCount; ++k) {
                    if (snapshot[k] == c) ++c;
                }
            }
            addresses[unit] = c;
        }
    }
    return static_cast<int16_t>(addresses[unit]);
}

}  // namespace drimo
