/*
 * Turns strings of data characters into run-length records and back, and checks records before
 * they are expanded. Rle_Encode closes each run through CloseRun, which writes either the plain
 * characters or "#count/char". Rle_Decode and Rle_Validate walk a record with the same three-state
 * machine: literal, counter, then run character. Rle_Validate refuses any character out of place,
 * while Rle_Decode reads on through such characters. Counts pass through CountValue and
 * ClampedAdd, so no number of digits can overflow, and Rle_FaultMessage gives each fault a fixed
 * text.
 */
#include "core/statefiles/run_length.h"

#include <cstdint>

namespace drimo {
namespace {

// Any count or sum beyond this is already far past every record length; clamping keeps the
// arithmetic free of overflow however many digits a count has.
constexpr std::uint64_t kCountCap = std::uint64_t{1} << 40;

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

// Digits are data for every kind, and hex letters of either case only for the MEM kind, so "A" in
// a CPU record is a fault.
bool IsDataChar(char c, std::string_view kind) {
    if (IsDecimal(c)) return true;
    return kind == kRleKindMem && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

// Both inputs are at most kCountCap wherever this is called, so a + b cannot wrap before the
// clamp.
std::uint64_t ClampedAdd(std::uint64_t a, std::uint64_t b) {
    return a + b > kCountCap ? kCountCap : a + b;
}

// Stops at the cap as soon as it is passed: "0012" gives 12, an empty text gives 0, and a hundred
// nines give kCountCap.
std::uint64_t CountValue(std::string_view digits) {
    std::uint64_t value = 0;
    for (char d : digits) {
        value = value * 10 + static_cast<std::uint64_t>(d - '0');
        if (value > kCountCap) return kCountCap;
    }
    return value;
}

// Runs up to threshold stay as plain characters, because the "#n/c" form would be no shorter; a
// length of 6 with threshold 5 writes "#6/1" for '1', while a length of 5 writes "11111".
void CloseRun(std::string& out, char c, std::size_t length, std::size_t threshold) {
    if (length == 0) return;
    if (length > threshold) {
        out += '#';
        out += std::to_string(length);
        out += '/';
        out += c;
    } else {
        out.append(length, c);
    }
}

// Literal reads data characters, Count reads what follows "#", and Run waits for the character
// after "/".
enum class State { Literal, Count, Run };

}  // namespace

// Each new character closes the previous run with threshold 5, and the final run is closed after
// the loop with threshold 8. For example, "1111112000000000" gives "#6/12#9/0". An n larger than
// the text is clamped, and an n of 0 gives an empty string because CloseRun skips a length of 0.
std::string Rle_Encode(std::string_view text, std::size_t n) {
    if (n > text.size()) n = text.size();
    std::string out;
    char previous = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        // The run != 0 test stops the first character, even one equal to the zero start value of
        // previous, from joining an empty run.
        if (run != 0 && c == previous) {
            ++run;
            continue;
        }
        CloseRun(out, previous, run, 5);
        previous = c;
        run = 1;
    }
    CloseRun(out, previous, run, 8);
    return out;
}

std::string Rle_Decode(std::string_view record, std::size_t max_length) {
    std::string out;
    State state = State::Literal;
    std::size_t counter_start = 0;
    std::size_t counter_end = 0;
    std::uint64_t count = 0;
    // The loop stops once out passes max_length, so the result holds at most max_length + 1
    // characters.
    for (std::size_t i = 0; i < record.size() && out.size() <= max_length; ++i) {
        char c = record[i];
        switch (state) {
            case State::Literal:
                if (c == '#') {
                    counter_start = counter_end = i + 1;
                    state = State::Count;
                } else {
                    out += c;
                }
                break;
            case State::Count:
                // A second "#" restarts the counter after it, where Rle_Validate would fail.
                if (c == '#') {
                    counter_start = counter_end = i + 1;
                } else if (c == '/') {
                    // Counter text as the validator sees it: only digits reach here in a valid
                    // record; anything else is read as far as it is decimal.
                    std::string_view text =
                        record.substr(counter_start, counter_end - counter_start);
                    std::size_t digits = 0;
                    while (digits < text.size() && IsDecimal(text[digits])) ++digits;
                    // For example, the counter text "12x" gives 12.
                    count = CountValue(text.substr(0, digits));
                    state = State::Run;
                } else {
                    counter_end = i + 1;
                }
                break;
            case State::Run:
                if (c == '#') {
                    counter_start = counter_end = i + 1;
                    state = State::Count;
                } else if (c != '/') {
                    // room is at least 1, because the loop runs only while out.size() <=
                    // max_length. For example, with max_length 10, an out of 8 and a count of
                    // 1000, 3 copies are appended, making 11 characters, which marks the record as
                    // too long.
                    std::size_t room = max_length + 1 - out.size();
                    out.append(count < room ? static_cast<std::size_t>(count) : room, c);
                    state = State::Literal;
                }
                break;
        }
    }
    return out;
}

// Each literal adds 1 and each completed run adds its count, so "12#3/45" totals 1 + 1 + 3 + 1 =
// 6. A record that ends inside a counter, or before its run character, adds nothing for that run.
RleFault Rle_Validate(std::string_view record, std::size_t expected_length, std::string_view kind) {
    State state = State::Literal;
    std::uint64_t length = 0;
    std::size_t counter_start = 0;
    std::size_t counter_end = 0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        char c = record[i];
        switch (state) {
            case State::Literal:
                if (c == '#') {
                    counter_start = counter_end = i + 1;
                    state = State::Count;
                } else if (IsDataChar(c, kind)) {
                    length = ClampedAdd(length, 1);
                } else {
                    return RleFault::BadLiteral;
                }
                break;
            case State::Count:
                if (c == '#') return RleFault::RepeatedHash;
                // An empty counter, as in "#/5", passes here and counts as 0 once its run
                // character is read.
                if (c == '/') {
                    state = State::Run;
                } else if (IsDecimal(c)) {
                    counter_end = i + 1;
                } else {
                    return RleFault::BadCounter;
                }
                break;
            case State::Run:
                if (c == '#') return RleFault::RepeatedHash;
                if (c == '/') return RleFault::RepeatedSlash;
                if (!IsDataChar(c, kind)) return RleFault::BadRunChar;
                // The count is read only after the run character has passed the check, from the
                // digits recorded between "#" and "/".
                length = ClampedAdd(
                    length, CountValue(record.substr(counter_start, counter_end - counter_start)));
                state = State::Literal;
                break;
        }
    }
    // A total clamped at kCountCap matches none of the kRleLength values, so such a record ends as
    // BadLength.
    return length == expected_length ? RleFault::None : RleFault::BadLength;
}

std::string_view Rle_FaultMessage(RleFault fault) {
    switch (fault) {
        case RleFault::None:
            return "";
        case RleFault::BadLiteral:
            return "Nije korektan redovan karakter !";
        case RleFault::RepeatedHash:
            return "Ponovljeni # !";
        case RleFault::BadCounter:
            return "Nije korektan brojac !";
        case RleFault::RepeatedSlash:
            return "Ponovljeni / !";
        case RleFault::BadRunChar:
            return "Nije korektan karakter za ponavljanje !";
        case RleFault::BadLength:
            return "Nije korektna duzina sloga !";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

}  // namespace drimo
