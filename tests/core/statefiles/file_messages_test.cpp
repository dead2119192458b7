/*
 * Checks the exact texts built for file errors by ModFile_ErrorText, the Context_ functions and
 * FileRefusedText, down to every "\r\n". Each test fills a table of FileError values with expected
 * strings and compares them one by one. In these cases, kinds with a sentence of their own
 * (missing file, drive, bad path, too large, not text) give that short sentence with the path in
 * it. The past-end error, and ReadOnly where no function gives it a sentence, fall back to a
 * multi-line block that names the operation, the path and the numbers. The language argument ("S",
 * "S_CE", "E") picks the wording, and only the "S_CE" texts carry diacritics.
 */
#include "core/statefiles/file_messages.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

// The second field is the error number, which shows only in texts without a sentence of their own,
// e.g. kReadOnly's 75 as "Err = 75".
const FileError kMissing{FileErrorKind::NotFound, 53, ""};
const FileError kNoDrive{FileErrorKind::DriveNotAvailable, 68, ""};
const FileError kBadPath{FileErrorKind::PathNotValid, 76, ""};
const FileError kReadOnly{FileErrorKind::ReadOnly, 75, ""};
// The extra fields are a flag and the byte limit 16384 that the too-large text prints; kNotText
// sets the flag but has no limit to print.
const FileError kTooLarge{FileErrorKind::TooLarge, 57, "", true, 16384};
const FileError kNotText{FileErrorKind::NotText, 57, "", true};

// ModFile_ErrorText is given operation "SaveCPU", the path and stage 2, and the stage shows as
// "da_li_pada = 2" in the generic block.
TEST(FileMessages, ModuleFileTexts) {
    struct Case {
        FileError error;
        std::string text;
    };
    const Case cases[] = {
        {kMissing, "Datoteka C:\\a.cpu ne postoji !"},
        {kNoDrive, "Drive C: nije na raspolaganju !"},
        {kBadPath, "Putanja C:\\a.cpu nije regularna !"},
        {kReadOnly,
         "Greška:    SaveCPU\r\n\r\nGreška pri radu sa datotekom: \r\n        C:\\a.cpu   !\r\n"
         "da_li_pada = 2 Err = 75"},
        {FileErrorPastEnd(),
         "Greška:    SaveCPU\r\n\r\nGreška pri radu sa datotekom: \r\n        C:\\a.cpu   !\r\n"
         "da_li_pada = 2 Err = 62"},
        {kTooLarge, "Datoteka C:\\a.cpu je prevelika: više od 16384 bajtova !"},
        {kNotText, "Datoteka C:\\a.cpu nije tekstualna datoteka !"},
    };
    // Streaming the error number names the failing row, since the table rows have no names.
    for (const Case& c : cases) {
        EXPECT_EQ(ModFile_ErrorText("SaveCPU", "C:\\a.cpu", 2, c.error), c.text) << c.error.number;
    }
}

// For an error without its own sentence, the generic block prints the second argument as "greška =
// 11" next to "Err = 62", and the closing text from Context_NotLoadedText follows after a blank
// line.
TEST(FileMessages, ContextFileTexts) {
    EXPECT_EQ(
        Context_OpenErrorText("x.qvz", 11, FileErrorPastEnd(), Context_NotLoadedText("S", true)),
        "Greška:    OpenQVZ\r\n\r\nGreška pri radu sa datotekom: \r\n        x.qvz   !\r\n\r\n"
        "greška = 11  -  Err = 62\r\n\r\nPostavlja se 'default' stanje simulatora !");
    // Here the second argument does not show: the kind's sentence is followed by a blank line and
    // the closing text given.
    EXPECT_EQ(Context_OpenErrorText("x.qvz", 1, kMissing, "Z"),
              "Datoteka x.qvz ne postoji !\r\n\r\nZ");
    EXPECT_EQ(Context_OpenErrorText("x.qvz", 2, kTooLarge, "Z"),
              "Datoteka x.qvz je prevelika: više od 16384 bajtova !\r\n\r\nZ");
    // A file that was not read and leaves everything as it was says so, in each language.
    struct Closing {
        const char* language;
        bool defaultsFollow;
        std::string_view text;
    };
    // "S" and "S_CE" differ only in diacritics; with defaultsFollow true the closing says the
    // simulator's default state is being set instead.
    const Closing closings[] = {
        {"S", false, "Datoteka nije ucitana: simulator i vase izmene su ostali kakvi su bili !"},
        {"S_CE", false, "Datoteka nije učitana: simulator i vaše izmene su ostali kakvi su bili !"},
        {"E", false, "The file was not loaded: the simulator and your changes are as they were !"},
        {"S_CE", true, "Postavlja se 'default' stanje simulatora !"},
        {"E", true, "The simulator's default state is being set !"},
    };
    for (const Closing& c : closings)
        EXPECT_EQ(Context_NotLoadedText(c.language, c.defaultsFollow), c.text) << c.language;
    // Unlike ModFile_ErrorText, the save context gives ReadOnly a sentence naming either a bad
    // path or a read-only file, while kind Other still gets the generic block titled SaveQVZ.
    EXPECT_EQ(Context_SaveErrorText("x.qvz", 2, kReadOnly),
              "Putanja x.qvz nije regularna ili je datoteka read-only !");
    EXPECT_EQ(Context_SaveErrorText("x.qvz", 2, FileError{FileErrorKind::Other, 28, ""}),
              "Greška:    SaveQVZ\r\n\r\nGreška pri radu sa datotekom: \r\n        x.qvz   !\r\n"
              "da_li_pada = 2 Err = 28");

    struct Lab {
        const char* language;
        FileError error;
        std::string text;
    };
    // The lab text starts with a fixed not-available sentence in the chosen language and adds a
    // short reason; a kind without a reason prints its number, "File OPEN Error: 75" in English
    // and "Greska: 62" in Serbian.
    const Lab labs[] = {
        {"S", kMissing, "Trazena LAB vezba nije na raspolaganju ! Datoteka ne postoji !"},
        {"S_CE", kBadPath, "Trazena LAB vezba nije na raspolaganju ! Putanja nije regularna !"},
        {"E", kNoDrive, "LAB task is not available ! Drive does not exist !"},
        {"E", kReadOnly, "LAB task is not available ! File OPEN Error: 75 !"},
        {"S", FileErrorPastEnd(), "Trazena LAB vezba nije na raspolaganju ! Greska: 62 !"},
        {"S", kTooLarge, "Trazena LAB vezba nije na raspolaganju ! Datoteka je prevelika !"},
        {"E", kTooLarge, "LAB task is not available ! File is too large !"},
        {"S_CE", kNotText, "Trazena LAB vezba nije na raspolaganju ! Datoteka nije tekstualna !"},
        {"E", kNotText, "LAB task is not available ! File is not a text file !"},
    };
    for (const Lab& l : labs) {
        EXPECT_EQ(Context_OpenLabErrorText(l.language, l.error), l.text) << l.language;
    }
}

// A file refused for what it holds, told on its own in the user's language; nothing for the
// errors that have texts of their own.
TEST(FileMessages, RefusedFileTexts) {
    struct Case {
        const char* language;
        FileError error;
        std::string text;
    };
    // "S" writes "vise" without diacritics and "S_CE" writes "više"; a missing file is not a
    // refusal here and gives an empty string.
    const Case cases[] = {
        {"S", kTooLarge, "Datoteka p.asm je prevelika: vise od 16384 bajtova !"},
        {"S_CE", kTooLarge, "Datoteka p.asm je prevelika: više od 16384 bajtova !"},
        {"E", kTooLarge, "The file p.asm is too large: over 16384 bytes !"},
        {"S", kNotText, "Datoteka p.asm nije tekstualna datoteka !"},
        {"E", kNotText, "The file p.asm is not a text file !"},
        {"E", kMissing, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileRefusedText(c.language, "p.asm", c.error), c.text) << c.language;
}

}  // namespace
}  // namespace drimo
