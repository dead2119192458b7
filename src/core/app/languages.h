#pragma once
// The texts that stay on the screen for the whole run and switch with the language at once:
// the title, the start window, the system window's block names and the clock graph's row names.
#include <array>
#include <string>
#include <string_view>

namespace drimo {

// The start window's title lines Label1(0), (1), (3) and (4) (line 2 is always "DRIMO").
std::array<std::string_view, 5> StartWindowTitleLines(std::string_view language);
std::string_view StartWindowFrameCaption(std::string_view language);  // Frame1
std::string_view StartWindowTaskHeading(std::string_view language);   // Label4

inline constexpr std::string_view kDefaultTaskNameS = "Ugradjena vezba";
inline constexpr std::string_view kDefaultTaskNameE = "Built-in task";
inline constexpr std::string_view kDefaultTaskTextS = "Instrukcije procesora (ugradjena vezba)";
inline constexpr std::string_view kDefaultTaskTextE = "CPU instructions (built-in task)";

// Label3 and Label2 of the start window are translated only while they hold the built-in
// task's default texts; a task's own name and text stay as they are.
std::string TranslateTaskName(std::string_view language, const std::string& caption);
std::string TranslateTaskText(std::string_view language, const std::string& caption);

// The system window's captions: Label1, Label2, Label4, Label5, then Label11(0)..Label14(0)
// and Label11(1)..Label14(1).
std::array<std::string_view, 12> SystemWindowCaptions(std::string_view language);

// The clock graph's row names of the two controller groups, Label2(8) and Label2(9).
std::array<std::string_view, 2> GraphRowNames(std::string_view language);

// The buttons of the program's message boxes.
enum class MessageButton { Yes, No, Ok, Cancel, Retry };
// A button's caption in the language (with its access key where it has one); English for any
// code but "S" and "S_CE".
std::string_view MessageButtonCaption(std::string_view language, MessageButton button);

// What Lang_Apply switches; the Qt program implements it.
class LanguageShell {
  public:
    virtual ~LanguageShell() = default;
    virtual void SetAppTitle(const std::string& title) = 0;
    virtual void ApplyStartWindowLanguage(std::string_view language) = 0;
    virtual void ApplySystemWindowLanguage(std::string_view language) = 0;
    virtual void SetGraphRowNames(std::string_view kp1, std::string_view kp2) = 0;
    virtual void Sim_ShowClockStop() = 0;
};

// The title that follows the language; the language itself is the program state's.
struct LanguageState {
    std::string AppTitle;
    bool labMode = true;
};

// Switches the permanent texts to the code. Any other code only sets the current language,
// re-sets the unchanged title and rewrites the clock-stop display.
void Lang_Apply(std::string_view code, std::string& currentLanguage, LanguageState& state,
                LanguageShell& shell);

}  // namespace drimo
