/*
 * Searches the editor text for the find string, forward from the caret or backward, optionally
 * ignoring case. It returns either the new selection or a "Cannot find" box. FindState carries the
 * last found position and a restart flag between calls, so that repeating a search moves past the
 * current match. Separately, the Fatal and Warning searches cycle through the caret positions the
 * last assembler run stored, keeping their place in the assembler's find index.
 */
#include "core/asm/find.h"

#include <algorithm>

#include "core/asm/utf.h"

namespace drimo {
namespace {

// Without case matching, both the text and the pattern are upper-cased before conversion, so
// matches ignore case. The UTF-32 form makes each index a character position.
std::u32string Prepared(const std::string& text, bool matchCase) {
    return Utf8ToU32(matchCase ? text : AsmUpper(text));
}

// Steps through the stored positions in the order of the reports, then starts again. Only
// the positions that were kept can be visited.
std::optional<int> NextPosition(int count, const int* positions, int kept, int& index) {
    // The position arrays are read from index 1. An index of 0, which each compile run sets, or
    // one beyond count or kept wraps to 1. With count 3, successive calls read positions 1, 2, 3,
    // 1, and so on. A negative stored position is returned as 0.
    if (count == 0) return std::nullopt;
    int n = index;
    if (n == 0 || n > count || n > kept) n = 1;
    const int pos = positions[n];
    index = n + 1;
    return pos < 0 ? 0 : pos;
}

}  // namespace

FindResult Ed_Find(FindState& state, const std::string& editorText, int selStart, int selLength) {
    FindResult result{selStart, selLength, std::nullopt};
    const int s = selStart;
    // If the caret is still where the last find left it, the search starts one character later so
    // the same match is not found again. A nonzero FindRestart, set when the find frame opens,
    // starts at the caret itself.
    int k = (s == state.FindLastPosition) ? 1 : 0;
    if (state.FindRestart != 0) k = 0;
    const long p = static_cast<long>(s) + k;
    const bool matchCase = state.FindMatchCase == 1;
    const std::u32string text = Prepared(editorText, matchCase);
    const std::u32string what = Prepared(state.FindText, matchCase);
    const auto size = static_cast<long>(text.size());
    const auto len = static_cast<long>(what.size());

    long found = 0;  // 1-based position, 0 none
    if (state.FindDirection == 1) {
        if (p >= 0 && p <= size) {
            const size_t at = text.find(what, static_cast<size_t>(p));
            if (at != std::u32string::npos) found = static_cast<long>(at) + 1;
        }
    } else {
        // Backward search tries each 1-based start from min(p - 1, size) down to 1 and takes the
        // first full match.
        for (long i = std::min(p - 1, size); i >= 1; --i) {
            if (i - 1 + len <= size &&
                text.compare(static_cast<size_t>(i - 1), static_cast<size_t>(len), what) == 0) {
                found = i;
                break;
            }
        }
    }
    if (found > 0) {
        // The 1-based match position becomes a 0-based selection start covering the pattern.
        result.selStart = static_cast<int>(found - 1);
        result.selLength = static_cast<int>(len);
    } else {
        result.box = AsmBox{"Cannot find \"" + state.FindText + "\"", "Editor/Assembler/Loader",
                            AsmBox::Kind::Plain};
    }
    // Recorded even when nothing was found, in which case it is the unchanged selection start.
    state.FindLastPosition = result.selStart;
    state.FindRestart = 0;
    return result;
}

std::optional<int> Ed_FindFatalError(Assembler& a) {
    return NextPosition(a.FatalCount, a.FatalPositions.data(), kFatalPositionsKept,
                        a.FatalFindIndex);
}

std::optional<int> Ed_FindWarningError(Assembler& a) {
    return NextPosition(a.WarningCount, a.WarningPositions.data(), kWarningPositionsKept,
                        a.WarningFindIndex);
}

}  // namespace drimo
