/*
 * Builds the message texts shown when module and context files fail to open or save. Most builders
 * first try NamedText, which gives one sentence for well-known failure kinds, and otherwise build
 * a header with the routine name and path followed by the stage and error number. The language
 * code picks English or Serbian wording, and lines are joined with CR LF.
 */
#include "core/statefiles/file_messages.h"

namespace drimo {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string Drive(const std::string& path) {
    // The drive is the first character of the path; an empty path gives an empty drive.
    return path.empty() ? "" : path.substr(0, 1);
}

// The named classes that every file message shares; empty for the others. A file refused for
// what it holds is named in Serbian as the others are.
std::string NamedText(const std::string& path, const FileError& error) {
    switch (error.kind) {
        // These two kinds always go through FileRefusedText with "S_CE", so they use the Serbian
        // wording with diacritics whatever language the caller has.
        case FileErrorKind::TooLarge:
        case FileErrorKind::NotText:
            return FileRefusedText("S_CE", path, error);
        case FileErrorKind::NotFound:
            return "Datoteka " + path + " ne postoji !";
        case FileErrorKind::DriveNotAvailable:
            return "Drive " + Drive(path) + ": nije na raspolaganju !";
        case FileErrorKind::PathNotValid:
            return "Putanja " + path + " nije regularna !";
        default:
            return "";
    }
}

std::string ErrorHeader(std::string_view routine, const std::string& path,
                        std::string_view afterRoutine, std::string_view afterPath) {
    std::string text = "Greška:    ";
    text += routine;
    text += afterRoutine;
    text += "Greška pri radu sa datotekom: ";
    text += kCrLf;
    // The path stands indented on its own line; afterRoutine and afterPath set the spacing: two
    // breaks and one for module files, two and two for opening a context file, two and one for
    // saving one.
    text += "        " + path + "   !";
    text += afterPath;
    return text;
}

}  // namespace

std::string FileRefusedText(std::string_view language, const std::string& path,
                            const FileError& error) {
    // Only "E" selects English here.
    const bool english = language == "E";
    if (error.kind == FileErrorKind::NotText) {
        return english ? "The file " + path + " is not a text file !"
                       : "Datoteka " + path + " nije tekstualna datoteka !";
    }
    // Any kind other than NotText and TooLarge gives empty text.
    if (error.kind != FileErrorKind::TooLarge) return "";
    const std::string limit = std::to_string(error.limitBytes);
    if (english) return "The file " + path + " is too large: over " + limit + " bytes !";
    // "S_CE" picks the spelling with diacritics, any other non-English code the plain one.
    return "Datoteka " + path + " je prevelika: " + (language == "S_CE" ? "više" : "vise") +
           " od " + limit + " bajtova !";
}

FileError FileErrorPastEnd() {
    return FileError{FileErrorKind::Other, 62, "input past end of file"};
}

std::string ModFile_ErrorText(std::string_view routine, const std::string& path, int stage,
                              const FileError& error) {
    std::string named = NamedText(path, error);
    // A named sentence replaces header, stage and number entirely.
    if (!named.empty()) return named;
    const std::string lineBreak(kCrLf);
    return ErrorHeader(routine, path, lineBreak + lineBreak, lineBreak) +
           "da_li_pada = " + std::to_string(stage) + " Err = " + std::to_string(error.number);
}

std::string_view Context_NotLoadedText(std::string_view language, bool defaultsFollow) {
    const bool english = language == "E";
    // When defaults follow, that sentence is used in place of the "nothing changed" one, in either
    // language.
    if (defaultsFollow)
        return english ? "The simulator's default state is being set !"
                       : "Postavlja se 'default' stanje simulatora !";
    if (english)
        return "The file was not loaded: the simulator and your changes are as they were !";
    if (language == "S_CE")
        return "Datoteka nije učitana: simulator i vaše izmene su ostali kakvi su bili !";
    return "Datoteka nije ucitana: simulator i vase izmene su ostali kakvi su bili !";
}

std::string Context_OpenErrorText(const std::string& path, int stage, const FileError& error,
                                  std::string_view closing) {
    const std::string two = std::string(kCrLf) + std::string(kCrLf);
    std::string named = NamedText(path, error);
    // A named sentence still gets the closing sentence after a blank line.
    if (!named.empty()) return named + two + std::string(closing);
    return ErrorHeader("OpenQVZ", path, two, two) + "greška = " + std::to_string(stage) +
           "  -  Err = " + std::to_string(error.number) + two + std::string(closing);
}

std::string Context_OpenLabErrorText(std::string_view language, const FileError& error) {
    // Both "S_CE" and "S" are Serbian here; any other code, empty included, gives English, unlike
    // the builders where only "E" is English.
    const bool serbian = language == "S_CE" || language == "S";
    std::string text =
        serbian ? "Trazena LAB vezba nije na raspolaganju !" : "LAB task is not available !";
    switch (error.kind) {
        case FileErrorKind::NotFound:
            return text + (serbian ? " Datoteka ne postoji !" : " File does not exist !");
        case FileErrorKind::DriveNotAvailable:
            return text + (serbian ? " Drive nije na raspolaganju !" : " Drive does not exist !");
        case FileErrorKind::PathNotValid:
            return text + (serbian ? " Putanja nije regularna !" : " Path is not correct !");
        case FileErrorKind::TooLarge:
            return text + (serbian ? " Datoteka je prevelika !" : " File is too large !");
        case FileErrorKind::NotText:
            return text + (serbian ? " Datoteka nije tekstualna !" : " File is not a text file !");
        default:
            return text + (serbian ? " Greska: " : " File OPEN Error: ") +
                   std::to_string(error.number) + " !";
    }
}

std::string Context_SaveErrorText(const std::string& path, int stage, const FileError& error) {
    // ReadOnly is checked before NamedText, so it gets its own sentence.
    if (error.kind == FileErrorKind::ReadOnly) {
        return "Putanja " + path + " nije regularna ili je datoteka read-only !";
    }
    std::string named = NamedText(path, error);
    if (!named.empty()) return named;
    const std::string two = std::string(kCrLf) + std::string(kCrLf);
    return ErrorHeader("SaveQVZ", path, two, std::string(kCrLf)) +
           "da_li_pada = " + std::to_string(stage) + " Err = " + std::to_string(error.number);
}

}  // namespace drimo
