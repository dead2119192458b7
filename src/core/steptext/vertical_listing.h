#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace drimo {

inline constexpr std::size_t kVerticalEntryCount = 305;  // mPC 000..130 hexadecimal

// One microinstruction of the default vertical microprogram as the step text shows it.
struct VerticalEntry {
    // "mPC = 000  N00 * V0A * PCout, MARin": the nanoprogrammed form; the vertically
    // microprogrammed unit shows it without characters 11 to 15 (the nano field).
    std::string_view listing;
    std::string_view continuation;             // carried-on signals, empty when none
    std::array<std::string_view, 2> comments;  // Serbian without diacritics, empty slots unused
    std::string_view english;                  // the one English comment line, or empty
};

// Indexed by mPC.
std::span<const VerticalEntry, kVerticalEntryCount> VerticalListing();

}  // namespace drimo
