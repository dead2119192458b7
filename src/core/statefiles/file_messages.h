#pragma once
// The texts of the message boxes that report a failed state file, built from a FileError. The
// texts are Serbian whatever the language, except the lab-task form of the context reader, the
// closing sentence of a context file that was not read and FileRefusedText asked for another.
// Line breaks inside a text are CR LF.
#include <string>
#include <string_view>

#include "core/statefiles/text_file.h"

namespace drimo {

// A file that ends before an expected line (error number 62, input past end of file).
FileError FileErrorPastEnd();

// A file refused for what it holds before it was read whole: more than its kind may hold
// (TooLarge, naming the limit) or a NUL byte (NotText), in the language given ("S", "S_CE" or
// "E"); empty for the other kinds. The module and context file messages give it in Serbian, as
// they name every other file error.
std::string FileRefusedText(std::string_view language, const std::string& path,
                            const FileError& error);

// Module file readers and writers: the routine is "OpenCPU", "OpenDMA", "OpenMem", "OpenPER",
// "SaveCPU", "SaveDMA", "SaveMem" or "SavePer"; stage is 1 until the file is open, then 2.
// Shown with Retry and Cancel, the error icon and the title kModuleFileErrorTitle.
inline constexpr std::string_view kModuleFileErrorTitle = "Da li ...";
std::string ModFile_ErrorText(std::string_view routine, const std::string& path, int stage,
                              const FileError& error);

// What follows a context file that was not read, in the user's language: nothing changed, or
// the simulator's defaults are put in place (a lab task opened outside lab mode).
std::string_view Context_NotLoadedText(std::string_view language, bool defaultsFollow);

// Context file reader, outside lab mode (title "Info ..."); `closing` ends the text.
std::string Context_OpenErrorText(const std::string& path, int stage, const FileError& error,
                                  std::string_view closing);
// Context file reader in lab mode (title "Info ... - Open_LAB QVZ"), by language.
std::string Context_OpenLabErrorText(std::string_view language, const FileError& error);
// Context file writer (title "Info ...").
std::string Context_SaveErrorText(const std::string& path, int stage, const FileError& error);

}  // namespace drimo
