#pragma once
#include <span>
#include <string_view>

namespace drimo {

// A name a window draws with a bar over it: the signal is active at 0, so its line is red while
// it rests. Without the bar a student reads a red "mr" as a reset in progress.
struct ActiveLowName {
    std::string_view form;  // the window's form; empty: every window
    std::string_view name;
    // How many texts (and register pins) of this name the window draws barred: a name can stand
    // for the line and, behind an inverting receiver, for the received signal, which is active
    // at 1; kEveryOne when every text of the name is barred.
    int barred;
};

inline constexpr int kEveryOne = -1;

// The names "Q" stands for an inverted flip-flop output: counted, never every one, since the
// same window draws plain outputs too.
inline constexpr std::string_view kInvertedOutput = "Q";

// Every name some window draws barred. "mr", the master reset of registers, flip-flops and
// counters, and the system bus's active-low lines (RDBUS, WRBUS, FCBUS, hldr, intr1 to intr3)
// are barred in every window; a window's own entry for a name, where it also stands for a
// unit's own signal active at 1, comes first.
std::span<const ActiveLowName> ActiveLowNames();

// How many texts of `name` window `form` draws barred: kEveryOne, a count, or 0 when the window
// draws the name plain. The window's own entry holds over the one for every window.
int BarredCount(std::string_view form, std::string_view name);

// The name a text starts with, the part its bar covers: the leading letters, digits and dots
// after any spaces ("hldr" of "hldr - CPU", "mr" of "mr = 1", "intr1.2").
std::string_view LeadingName(std::string_view text);

}  // namespace drimo
