#pragma once
// Editor texts arrive as UTF-8; the assembler counts and places characters, not bytes.
#include <string>
#include <string_view>

namespace drimo {

// Malformed bytes become U+FFFD, one per byte.
std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace drimo
