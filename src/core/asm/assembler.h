#pragma once
// The two-pass assembler of the Editor/Assembler/Loader: its state lives in one object, so a
// test (or the fuzzer) builds a fresh assembler in one line and many can run side by side.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/asm/object_code.h"
#include "core/model/memory_image.h"
#include "core/model/word_access.h"

namespace drimo {

struct LabelEntry {
    std::string Name;      // upper case
    int32_t Address = -1;  // -1: free (or, in the undefined-label table, not yet resolved)
};

struct RegisterNameEntry {
    std::string Name;  // as written
    int Register = -1;
};

struct ConstantNameEntry {
    std::string Name;   // as written
    int32_t Bits = -1;  // the 16-bit value; -1 marks a free entry
};

inline constexpr int kLabelCapacity = 1000;
inline constexpr int kRegisterNameCapacity = 32;
inline constexpr int kConstantNameCapacity = 256;
inline constexpr int kFatalPositionsKept = 15;
inline constexpr int kWarningPositionsKept = 100;
inline constexpr int kOperandGroups = 13;
inline constexpr int kGroupSlots = 14;
inline constexpr size_t kSourceLimit = 27500;
// The most a source file handed whole to the assembler may hold before it is refused unread:
// up to here a text that is too long gets the assembler's own message, which says its limit.
// The editor takes the first kSourceLimit characters of a longer file instead.
inline constexpr size_t kSourceFileMaxBytes = 2 * kSourceLimit;
inline constexpr size_t kMessageLimit = 64000;

// A message the caller shows in a box (the assembler itself only writes its message text).
struct AsmBox {
    enum class Kind { Plain, Information, Error };
    std::string text;
    std::string title;
    Kind kind = Kind::Plain;
};

// The file dialog of the memory-file commands. Returns the chosen path, "" when cancelled.
struct MemFileDialog {
    bool save = false;
    std::string title;     // "Save MEM file" / "Open MEM file"
    std::string fileName;  // proposed name
};
using MemFileDialogFn = std::function<std::string(const MemFileDialog&)>;

// What a command hands back to the window besides the message text.
struct AsmCommandOutcome {
    bool messagePaneShown = false;       // Ed_ShowMessagePane was called
    bool crossReferenceEnabled = false;  // "Cross-r&eference list" to be enabled
    bool caretToStart = false;           // the caret of the source box goes to 0
    std::vector<AsmBox> boxes;           // message boxes of the memory-file reader
    bool loaded = false;                 // the object code went into memory
};

class Assembler {
  public:
    Assembler();

    // --- Settings the window provides ------------------------------------------------------
    std::string CurrentLanguage = "E";

    // --- Driver -------------------------------------------------------------------------------
    // Carries out one command string ("clear", "syntax", "compile_make", "compile_update",
    // "compile_load", "clear_compile_load") on the editor text (UTF-8, lines ended by CR LF, or
    // by LF as a file with LF line ends has them; the 27500 limit counts the text as given).
    // `sysTime` is the simulated time; `fileLabel` the editor's file label ("Untitled" or the
    // path); `memory` the machine's memory images; `dialog` asks for memory-file names.
    AsmCommandOutcome ASM_Prevodjenje(const std::string& command, const std::string& editorText,
                                      MemoryImages& memory, int64_t sysTime = 0,
                                      const std::string& fileLabel = "Untitled",
                                      const MemFileDialogFn& dialog = {});
    std::string AsmCommand;

    // --- Tables (filled when the window loads) --------------------------------------------
    void ASM_BuildTables();
    std::array<std::string, 5> DirectiveTable;
    std::array<std::array<std::string, kGroupSlots>, kOperandGroups> OperationTable;

    // --- Message text --------------------------------------------------------------------------
    std::string AsmMessageText;  // lines separated by CR LF
    int MessageOverflow = 0;
    int SyntaxListMode = 0;
    void ASM_AppendMessage(std::string_view text);
    void ASM_WarnRestIgnored(std::string_view name, std::string_view kind);
    void ASM_ReportIncomplete(std::string_view name, std::string_view kind);
    void ASM_WarnDirective(std::string_view name, std::string_view text);
    std::string ASM_FailInstruction(std::string_view name, int errorCode, std::string_view text);
    void ASM_FailLine(std::string_view text);
    void ASM_AddSyntaxHint(std::string_view name);

    // --- Counts and stored positions --------------------------------------------------------
    int FatalCount = 0;
    int WarningCount = 0;
    std::array<int, kFatalPositionsKept + 1> FatalPositions{};      // 1-based
    std::array<int, kWarningPositionsKept + 1> WarningPositions{};  // 1-based
    int FatalFindIndex = 0;
    int WarningFindIndex = 0;

    // --- Source lines and tokens ---------------------------------------------------------
    std::u32string SourceText;
    int SourcePos = 0;
    int LineStartPos = 0;
    int LineNumber = 0;
    std::string CurrentLine;  // normalised; raw (UTF-8) in the listing mode
    std::string ReportLine;
    int TokenPos = 1;
    int ReadStatus = 0;
    void ASM_ReadLine(int lineReadMode);
    std::string ASM_NextToken();
    void ASM_DispatchLine();

    // --- Symbols and directives ------------------------------------------------------------
    int LocationCounter = 0;
    int EndSeen = 0;
    std::vector<LabelEntry> LabelTable;  // 1-based: entry 0 unused
    int LabelCount = 0;
    std::vector<LabelEntry> UndefinedLabelTable;  // 1-based
    int UndefinedLabelCount = 0;
    std::vector<RegisterNameEntry> RegisterNameTable;  // 1-based
    int RegisterNameCount = 0;
    std::vector<ConstantNameEntry> ConstantNameTable;  // 1-based
    int ConstantNameCount = 0;
    std::array<int, 5> DirectiveCounts{};  // index 0..4 = directive 1..5
    std::array<std::array<int, kGroupSlots>, kOperandGroups> OperationCounts{};

    void ASM_ParseDirective(int index);
    void ASM_DeclareLabel(const std::string& name);
    bool Check_IME(std::string_view name);
    bool ASM_ParseRegister(std::string_view token);
    bool ASM_ParseConstant(std::string_view token);
    int RegisterOperand = -1;
    uint16_t ConstantBits = 0;
    int ConstantIllegal = 0;
    int ConstantOverflow = 0;

    // --- Instructions ----------------------------------------------------------------------------
    void ASM_ParseInstruction(int group, int slot);  // 1-based
    bool ASM_EncodeInstruction(std::string_view mnemonic, const std::string& op1,
                               const std::string& op2, const std::string& op3, char type);

    // --- Object code -------------------------------------------------------------------------
    ObjectCodeTable ObjectCode;
    int ObjectRecordCount = 0;
    ObjectCodeRecord CurrentObjectRecord;
    bool ASM_f_Mem(std::string_view action, int64_t index, int64_t address, char type = 'K',
                   const RecordBits& bits = {});

    // --- Pass 2 and loading ----------------------------------------------------------------
    bool ASM_RunPass2();
    // Writes every record's word into `rows` (the live memory or a memory file's image).
    bool ASM_LoadObjectCode(MemoryImage& rows);
    bool ASM_MakeMemFile(const std::string& fileLabel, const MemFileDialogFn& dialog,
                         MemoryImages& memory, AsmCommandOutcome& outcome);
    bool ASM_UpdateMemFile(const MemFileDialogFn& dialog, MemoryImages& memory,
                           AsmCommandOutcome& outcome);
    static std::string ProposedMemFileName(std::string_view fileLabel);

    // --- Listings ------------------------------------------------------------------------------
    // The two views replace the editor text; leaving a view gives the saved text back.
    enum class ListingView { None, Numbered, CrossReference };
    struct ViewChange {
        bool replaceText = false;  // the editor shows `editorText` now
        std::string editorText;
        bool asmMenusEnabled = true;  // "&Assembler", the two Find error items and "&Save"
    };
    ListingView ShownView = ListingView::None;
    std::string ListingText;
    int EditorChangeArmed = 1;
    std::string SavedEditorText;  // the editor text while a view is shown
    ViewChange ASM_ToggleNumberedView(const std::string& editorText);
    ViewChange ASM_ToggleCrossReference(const std::string& editorText);
    std::string BuildCrossReference() const;

  private:
    void ResetForRun();
    // Back to the start of the source with no names, labels or messages counted.
    void ResetReading();
    void Report(std::string_view line2, bool withSyntax, std::string_view syntaxName, bool isFatal);
    std::string Indent() const;
    std::string Tr(std::string_view s, std::string_view sce, std::string_view e) const;
    bool IsSerbian() const { return CurrentLanguage == "S_CE" || CurrentLanguage == "S"; }
    void ReaderFatal(const std::string& text);
    char32_t TakeChar();
    void CountFatal();
    void CountWarning();
    void WarnConstant(std::string_view name);
    bool FindMnemonic(const std::string& token, int& group, int& slot) const;
    bool ReadBranchTarget(std::string_view mnemonic, std::string& op1, char& type);

    size_t messageChars_ = 0;  // characters (not bytes) of AsmMessageText
    size_t messageBytes_ = 0;  // its size when messageChars_ was last brought up to date
};

// Upper case of the ASCII letters and of the letters of the Central European code page that
// the languages use.
std::string AsmUpper(std::string_view text);

}  // namespace drimo
