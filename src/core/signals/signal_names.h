#pragma once
// The vocabulary of the timing diagrams: every signal name that can be recorded, by module,
// and the default lists of the two diagram screens.

#include <array>
#include <string_view>

#include "core/config/parameters.h"

namespace drimo {

inline constexpr std::string_view kFirstListMark = " (1)";
inline constexpr std::string_view kSecondListMark = " (2)";

// The module numbers of the lookup: 0 the processor, 1..8 controllers, 9..12 DMA, 13 memory.
inline constexpr int kSignalModuleCpu = 0;
inline constexpr int kSignalModuleMem = 13;

extern const std::array<std::string_view, 104> kCpuSignalNameTable;
extern const std::array<std::string_view, 15> kMemSignalNameTable;
extern const std::array<std::string_view, 105> kDmaSignalNameTable;
extern const std::array<std::string_view, 59> kKpSignalNameTable;
extern const std::array<std::string_view, 9> kDefaultFirstList;
extern const std::array<std::string_view, 8> kDefaultSecondList;

// Shown when the number of start screens is neither 1 nor 2 (the same text in every language).
inline constexpr std::string_view kStartScreensOrderMessage =
    "Nije dobar redosled zadavanja vrednosti Broj_startnih_ekrana";

// Fills the tables, lists, counts and marks of `d` with their defaults, by
// d.Broj_startnih_ekrana and d.ModuleListInitialised. False when the number of start screens
// was neither 1 nor 2 (the caller shows kStartScreensOrderMessage); the rest is filled anyway.
bool Sig_InitNameTables(DisplayState& d);

// The name with every trailing " (1)" and " (2)" mark removed.
std::string_view Sig_PlainName(std::string_view text);

}  // namespace drimo
