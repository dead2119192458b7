#pragma once
// Editor texts arrive as UTF-8; the assembler counts and places characters, not bytes.
#include <string>
#include <string_view>

namespace drimo {

// Malformed bytes become U+FFFD, one per byte.
std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// A text with LF line ends throughout (the editor's text of a file with LF line ends) gets
// CR LF ones, the lines the reader takes. A text with any CR is left as it is: a bare LF among
// CR LF lines is the reader's to judge.
std::string WithCrLfLineEnds(std::string_view text);

}  // namespace drimo
