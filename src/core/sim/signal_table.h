#pragma once
// The signal snapshot: every processor and control-unit value as text, in the fixed index map
// the painters, the bit views and the context file read.

#include <array>
#include <cstdint>
#include <string>

#include "core/config/parameters.h"

namespace drimo {

struct Machine;

using SignalTable = std::array<std::string, kSignalTableSize>;  // indices 0..212

// The default table: "0" in 2..74, "0000" in 75..104, "0" in 105..151, "0000000000" in 152,
// "0" in 153..184 and 195..212; 0, 1 and 185..194 empty.
SignalTable SignalTableDefaults();

// Writes 21..184 from the live machine (bit entries "0"/"1", registers and buses as four
// upper-case hex digits, 99 as one hex digit, 152 sys_time in decimal), and by kind 0 the
// hardwired unit's 190..194 and 195..212. Entries already holding text of the same length are
// overwritten in place, so a fill after the first allocates nothing.
void Sim_FillSignalTable(SignalTable& table, const Machine& m, int64_t sys_time,
                         int32_t controlUnitKind);

// Checked reads of an entry: an index outside the table or a character position beyond the
// entry's text gives the empty text ('\0').
char SnapshotCharFromRight(const SignalTable& table, int index, int i);
char SnapshotCharAt(const SignalTable& table, int index, int position);  // 1-based

}  // namespace drimo
