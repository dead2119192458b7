#pragma once
// Run-length records: one text line that stands for a longer string of digit characters.
// A literal is one character; a run is "#", a decimal count, "/" and the repeated character.
#include <cstddef>
#include <string>
#include <string_view>

namespace drimo {

// Record kinds and the lengths their records expand to.
inline constexpr std::string_view kRleKindCpu = "CPU";
inline constexpr std::string_view kRleKindDma = "DMA";
inline constexpr std::string_view kRleKindPer = "PER";
inline constexpr std::string_view kRleKindMem = "MEM";
inline constexpr std::size_t kRleLengthCpu = 324;
inline constexpr std::size_t kRleLengthDma = 1536;
inline constexpr std::size_t kRleLengthPer = 1344;
inline constexpr std::size_t kRleLengthMem = 2048;

// Compresses the first n characters of text: inner runs longer than 5, the last run only when
// longer than 8.
std::string Rle_Encode(std::string_view text, std::size_t n);

// Expands a record. Expansion stops as soon as the text grows past max_length, so a forged
// count cannot exhaust memory; a result longer than max_length means the record is not one of
// that length. Meant for records that Rle_Validate accepted with max_length as their length.
std::string Rle_Decode(std::string_view record, std::size_t max_length);

enum class RleFault {
    None,
    BadLiteral,     // "Nije korektan redovan karakter !"
    RepeatedHash,   // "Ponovljeni # !"
    BadCounter,     // "Nije korektan brojac !"
    RepeatedSlash,  // "Ponovljeni / !"
    BadRunChar,     // "Nije korektan karakter za ponavljanje !"
    BadLength,      // "Nije korektna duzina sloga !"
};

// Checks a record against its kind and expected expanded length; stops at the first fault.
// The caller shows Rle_FaultMessage of a fault in a message box (OK button, no icon, AppTitle).
RleFault Rle_Validate(std::string_view record, std::size_t expected_length, std::string_view kind);

// The message of a fault, in Serbian whatever the language; empty for None.
std::string_view Rle_FaultMessage(RleFault fault);

}  // namespace drimo
