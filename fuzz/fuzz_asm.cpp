// Arbitrary text through the assembler: every command, both listing views and the find
// commands must finish without a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/find.h"
#include "core/model/word_access.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace drimo;
    static MemoryImages memory;  // large; kept between runs
    if (size == 0) return 0;
    const char* languages[] = {"E", "S", "S_CE"};
    const char* commands[] = {"syntax",       "compile_load",   "clear_compile_load",
                              "compile_make", "compile_update", "clear"};
    const uint8_t control = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    Assembler a;
    a.CurrentLanguage = languages[control % 3];
    const auto noFile = [](const MemFileDialog&) { return std::string(); };
    a.ASM_Prevodjenje(commands[(control / 3) % 6], text, memory, control & 0x80 ? 0 : 10,
                      "Untitled", noFile);
    // A second run on the same object, so state left by the first one is exercised too.
    a.ASM_Prevodjenje("syntax", text, memory);

    for (int i = 0; i < 3; ++i) {
        (void)Ed_FindFatalError(a);
        (void)Ed_FindWarningError(a);
    }
    (void)a.BuildCrossReference();
    const auto shown = a.ASM_ToggleNumberedView(text);
    (void)a.ASM_ToggleCrossReference(shown.replaceText ? shown.editorText : text);
    (void)a.ASM_ToggleCrossReference(text);

    FindState find;
    find.FindText = text.substr(0, 4);
    find.FindDirection = control & 1;
    find.FindRestart = -1;
    (void)Ed_Find(find, text, static_cast<int>(control) % 7, 0);
    return 0;
}
