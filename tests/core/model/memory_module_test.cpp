#include "core/model/memory_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/system_bus.h"

namespace drimo {
namespace {

// What the memory shows after each of its clock edges (in the combinational step that follows).
struct MemClock {
    int step;
    int time;
    int rd;
    int fcbusDriven;  // MemFcbusEnable
    int fcbusActive;  // FCBUS driven and 0
    int dbusDriven;   // MemDbusEnable
};

class MemoryModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = std::make_unique<MemoryImage>();
        rows->SetWord(0x0150, 0xFFFD);
    }
    void Settle() {
        Mem_Combinational(mem, bus);
        bus.driven.DBUS = static_cast<uint8_t>(masterDrivesDbus || mem.sig.MemDbusEnable);
        bus.driven.FCBUS = mem.sig.MemFcbusEnable;
        if (mem.sig.MemFcbusEnable == 1) bus.lines.FCBUS = mem.sig.MemFcbusOut != 0 ? 1 : 0;
        Mem_UpdateFromBus(mem, bus);
    }
    MemClock Edge() {
        Mem_ClockEdge(mem, bus, *rows);
        Settle();
        return {mem.MemStep,
                mem.TIME,
                mem.RD,
                mem.sig.MemFcbusEnable,
                LineActiveLow(bus.lines.FCBUS, bus.driven.FCBUS) ? 1 : 0,
                mem.sig.MemDbusEnable};
    }
    void Master(uint16_t address, bool read, bool write, uint16_t data = 0) {
        bus.ABUS = address;
        bus.driven.ABUS = 1;
        bus.lines.RDBUS = read ? 0 : 1;
        bus.driven.RDBUS = 1;
        bus.lines.WRBUS = write ? 0 : 1;
        bus.driven.WRBUS = 1;
        masterDrivesDbus = write;
        if (write) bus.DBUS = data;
        Settle();
    }
    void Release() {
        bus.lines.RDBUS = bus.lines.WRBUS = 1;
        bus.driven.ABUS = bus.driven.RDBUS = bus.driven.WRBUS = 0;
        masterDrivesDbus = false;
        Settle();
    }
    void ExpectClocks(const std::vector<MemClock>& expected, const char* what) {
        for (size_t i = 0; i < expected.size(); ++i) {
            const MemClock got = Edge();
            const MemClock& e = expected[i];
            EXPECT_EQ(got.step, e.step) << what << " edge e" << i;
            EXPECT_EQ(got.time, e.time) << what << " edge e" << i;
            EXPECT_EQ(got.rd, e.rd) << what << " edge e" << i;
            EXPECT_EQ(got.fcbusDriven, e.fcbusDriven) << what << " edge e" << i;
            EXPECT_EQ(got.fcbusActive, e.fcbusActive) << what << " edge e" << i;
            EXPECT_EQ(got.dbusDriven, e.dbusDriven) << what << " edge e" << i;
        }
    }

    MemoryModule mem;
    SystemBus bus;
    std::unique_ptr<MemoryImage> rows;
    bool masterDrivesDbus = false;
};

TEST_F(MemoryModuleTest, ReadCycleWithDefaultAccessTime) {
    ASSERT_EQ(mem.MemAccessTime, 5);
    Master(0x0150, true, false);
    ExpectClocks({{0, 0, 1, 0, 0, 0},  // e0: the request is taken
                  {1, 5, 1, 1, 0, 0},  // e1: access time loaded, FCBUS driven inactive
                  {1, 4, 1, 1, 0, 0},
                  {1, 3, 1, 1, 0, 0},
                  {1, 2, 1, 1, 0, 0},
                  {1, 1, 1, 1, 0, 0},
                  {1, 0, 1, 1, 0, 0},   // e6: access
                  {2, 0, 1, 1, 1, 1},   // e7: PDR loaded, word on DBUS, FCBUS active
                  {2, 0, 1, 1, 1, 1}},  // the master still holds its request
                 "read");
    EXPECT_EQ(mem.PDR, 0xFFFD);
    EXPECT_EQ(bus.DBUS, 0xFFFD);
    Release();
    ExpectClocks({{2, 0, 0, 1, 0, 0},  // RD falls, FCBUS inactive, DBUS released
                  {0, 0, 0, 0, 0, 0},  // back at step 00, FCBUS not driven
                  {0, 0, 0, 0, 0, 0}},
                 "end of read");
}

TEST_F(MemoryModuleTest, WriteHappensOnlyAfterTheAccessTime) {
    Master(0x0200, false, true, 0xBEEF);
    for (int edge = 0; edge <= 6; ++edge) {
        Edge();
        EXPECT_EQ(rows->Word(0x0200), 0) << "edge e" << edge;
    }
    const MemClock e7 = Edge();
    EXPECT_EQ(rows->Word(0x0200), 0xBEEF);
    EXPECT_EQ(e7.step, 2);
    EXPECT_EQ(e7.fcbusActive, 1);
    EXPECT_EQ(e7.dbusDriven, 0);  // a write leaves DBUS to the master
    // Held at step 02 the same word is written again at every edge.
    bus.DBUS = 0x1234;
    Settle();
    Edge();
    EXPECT_EQ(rows->Word(0x0200), 0x1234);
    Release();
    Edge();
    Edge();
    EXPECT_EQ(mem.MemStep, 0);
    EXPECT_EQ(mem.WR, 0);
}

TEST_F(MemoryModuleTest, ZeroAccessTime) {
    mem.MemAccessTime = 0;
    Master(0x0150, true, false);
    ExpectClocks({{0, 0, 1, 0, 0, 0}, {1, 0, 1, 1, 0, 0}, {2, 0, 1, 1, 1, 1}}, "read, time 0");
    EXPECT_EQ(bus.DBUS, 0xFFFD);
}

TEST_F(MemoryModuleTest, IoAddressesAndUndrivenBusesAreNotAnswered) {
    struct {
        const char* name;
        uint16_t address;
        bool read;
        bool dropAbus;
        bool dropDbus;
    } cases[] = {
        {"read of F100", 0xF100, true, false, false},
        {"write of FFFF", 0xFFFF, false, false, false},
        {"read with ABUS undriven", 0x0150, true, true, false},
        {"write with DBUS undriven", 0x0150, false, false, true},
    };
    for (const auto& c : cases) {
        mem = MemoryModule{};
        bus = SystemBus{};
        Master(c.address, c.read, !c.read, 0x5555);
        if (c.dropAbus) bus.driven.ABUS = 0;
        if (c.dropDbus) masterDrivesDbus = false;
        Settle();
        for (int i = 0; i < 10; ++i) Edge();
        EXPECT_EQ(mem.RD + mem.WR, 0) << c.name;
        EXPECT_EQ(mem.MemStep, 0) << c.name;
        EXPECT_EQ(mem.sig.MemFcbusEnable, 0) << c.name;
    }
    EXPECT_EQ(rows->Word(0x0150), 0xFFFD);
    EXPECT_EQ(rows->Word(0xFFFF), 0);
}

TEST_F(MemoryModuleTest, EdgeAboveEFFFIsStillMemory) {
    Master(0xEFFF, false, true, 0x0042);
    for (int i = 0; i < 8; ++i) Edge();
    EXPECT_EQ(rows->Word(0xEFFF), 0x0042);
}

TEST_F(MemoryModuleTest, UndrivenWriteStrobeResting0IsNoWrite) {
    // The processor drives only RDBUS in a read; WRBUS keeps whatever level it last had.
    Master(0x0150, true, false);
    bus.lines.WRBUS = 0;
    bus.driven.WRBUS = 0;
    Settle();
    for (int i = 0; i < 8; ++i) Edge();
    ASSERT_EQ(mem.sig.MemDbusEnable, 1);  // the memory drives DBUS itself now
    bus.DBUS = 0x1111;                    // whatever is on the bus must not be stored
    bus.lines.RDBUS = 1;                  // the strobe ends, the address stays
    Settle();
    EXPECT_EQ(Edge().step, 2);
    EXPECT_EQ(mem.WR, 0);
    EXPECT_EQ(Edge().step, 0);
    EXPECT_EQ(rows->Word(0x0150), 0xFFFD);
}

TEST_F(MemoryModuleTest, SignalNames) {
    EXPECT_EQ(kMemSignalNames.front().name, "rdbus");
    EXPECT_EQ(kMemSignalNames[2].name, "select");
    EXPECT_EQ(kMemSignalNames.back().name, "ldCNTm");
}

}  // namespace
}  // namespace drimo
