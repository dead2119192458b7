#pragma once

#include <cstdint>

namespace drimo {

// The system-bus control lines, each 0 or 1. hldr, RDBUS, WRBUS, FCBUS and intr1..intr3 are
// active low: a reader takes such a line as active only when it is 0 and its BusDriven flag is 1.
// hlda, inta1..inta3 and inm are active high and read directly.
struct BusLines {
    uint8_t hldr = 0;
    uint8_t hlda = 0;
    uint8_t RDBUS = 0;
    uint8_t WRBUS = 0;
    uint8_t FCBUS = 0;
    uint8_t intr1 = 0;
    uint8_t intr2 = 0;
    uint8_t intr3 = 0;
    uint8_t inta1 = 0;
    uint8_t inta2 = 0;
    uint8_t inta3 = 0;
    uint8_t inm = 0;
};

// Whether anybody drives a bus or shared line right now (0: high impedance). Recomputed from
// scratch by Sim_BusDrivers after every block of a pass.
struct BusDriven {
    uint8_t IBUS = 0;  // the internal bus, drawn as "M"
    uint8_t ABUS = 0;
    uint8_t DBUS = 0;
    uint8_t RDBUS = 0;
    uint8_t WRBUS = 0;
    uint8_t FCBUS = 0;
    uint8_t hldr = 0;
    uint8_t intr1 = 0;
    uint8_t intr2 = 0;
    uint8_t intr3 = 0;
};

// Everything the units share on the system bus. ABUS and DBUS keep the last value written to
// them whether or not anybody drives them now.
struct SystemBus {
    uint16_t ABUS = 0;
    uint16_t DBUS = 0;
    BusLines lines;
    BusDriven driven;
};

// An active-low line counts as active only while it is driven.
inline bool LineActiveLow(uint8_t level, uint8_t driven) {
    return level == 0 && driven != 0;
}

}  // namespace drimo
