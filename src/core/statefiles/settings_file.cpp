/*
 * Reads and writes the settings file through the shared text-file helpers, using OpenFields to
 * turn its lines into a FieldReader stream of fields. Fields beginning with "!" are comments; the
 * first other field is the language and the next three are the switches. Cfg_ReadLanguage and
 * Cfg_ReadSwitches each read the file afresh and fill Settings, including the AtStart copies that
 * Cfg_SaveOnExit later compares against. At exit the current values are written back into the
 * fields as read, or a default file is written when that fails. Every write quotes each line and
 * goes through WriteTextLinesAtomic.
 */
#include "core/statefiles/settings_file.h"

#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/text_file.h"

namespace drimo {
namespace {

// Only the first 50 fields of the file take part in a rewrite.
constexpr std::size_t kMaxSettingsLines = 50;
// When too few values are found, at most 44 comments are kept, so the file has at most 48 lines
// once the four values are added.
constexpr std::size_t kMaxLeadingLines = 45;  // comment lines kept plus one

bool IsComment(const std::string& field) {
    return !field.empty() && field[0] == '!';
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The settings file as a field stream, or nothing when it cannot be read.
std::optional<FieldReader> OpenFields(const std::filesystem::path& path) {
    // A file over kConfigFileMaxBytes, or one holding a NUL byte, counts as unreadable.
    TextLines text = ReadTextLines(path, kConfigFileMaxBytes);
    if (!text.ok()) return std::nullopt;
    return FieldReader(DelimitedFields(text.lines));
}

// Skips comment fields; returns the first field that is not one, or nothing at the end.
std::optional<std::string> SkipComments(FieldReader& reader, std::string* last = nullptr) {
    // last is set on every field, comments included. After the call it holds the field that
    // stopped the loop or, when the stream ran out, the last comment.
    while (auto field = reader.Next()) {
        if (last) *last = *field;
        if (!IsComment(*field)) return field;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> Cfg_DefaultLines(const std::string& language, const std::string& clockBar,
                                          const std::string& signalGraph,
                                          const std::string& statusBar) {
    const std::string rule = "!" + std::string(61, '-');
    return {rule,
            "! 1.: Jezik?: -E-, -S-, -S_CE- (mora biti prvi parametar)",
            "! 2.: Ukljucen -Clock Bar-?: -DA-, -NE-",
            "! 3.: Ukljucen -Clock Signal grafik-?: -DA-, -NE-",
            "! 4.: Ukljucen -Status bar-?: -DA-, -NE-",
            rule,
            language,
            clockBar,
            signalGraph,
            statusBar};
}

void Cfg_ReadLanguage(const std::filesystem::path& path, Settings& settings) {
    std::string language = "S";
    if (auto reader = OpenFields(path)) {
        std::string last;
        SkipComments(*reader, &last);
        // A file of comments only leaves last on a comment, which matches no language, so "S" is
        // kept.
        if (last == "S_CE" || last == "S" || last == "E") language = last;
    }
    settings.CurrentLanguage = language;
    settings.StartLanguage = language;
}

bool Cfg_ReadSwitches(const std::filesystem::path& path, Settings& settings) {
    // Defaults are set first, so a failed read leaves "DA" in every AtStart value and in each
    // switch not yet read.
    settings.ClockBarSetting = settings.SignalGraphSetting = settings.StatusBarSetting = "DA";
    settings.ClockBarAtStart = settings.SignalGraphAtStart = settings.StatusBarAtStart = "DA";
    auto reader = OpenFields(path);
    if (!reader) return false;
    // The switches are read with Next, not SkipComments. A comment placed among them takes a
    // switch's slot and is ignored, since it is neither "NE" nor "DA".
    if (!SkipComments(*reader)) return false;  // the language value
    std::string* targets[] = {&settings.ClockBarSetting, &settings.SignalGraphSetting,
                              &settings.StatusBarSetting};
    for (std::string* target : targets) {
        auto field = reader->Next();
        if (!field) return false;  // settings read so far stay; nothing is applied
        if (*field == "NE" || *field == "DA") *target = *field;
    }
    // The AtStart copies are taken only after all three switches were read, so Cfg_SaveOnExit sees
    // no change for a file it read fully.
    settings.StatisticsFlag = "DA";
    settings.ClockBarAtStart = settings.ClockBarSetting;
    settings.SignalGraphAtStart = settings.SignalGraphSetting;
    settings.StatusBarAtStart = settings.StatusBarSetting;
    return true;
}

bool Cfg_WriteDefault(const std::filesystem::path& path, const std::string& language,
                      const std::string& clockBar, const std::string& signalGraph,
                      const std::string& statusBar) {
    std::vector<std::string> lines;
    for (const std::string& line : Cfg_DefaultLines(language, clockBar, signalGraph, statusBar)) {
        lines.push_back(Quoted(line));
    }
    // WriteTextLinesAtomic returns an error only on failure, so an empty result means the file was
    // written.
    return !WriteTextLinesAtomic(path, lines).has_value();
}

std::vector<std::string> Cfg_RewriteSettingsLines(const std::vector<std::string>& fields,
                                                  const Settings& settings) {
    const std::string* values[] = {&settings.CurrentLanguage, &settings.ClockBarSetting,
                                   &settings.SignalGraphSetting, &settings.StatusBarSetting};
    std::vector<std::string> out;
    std::vector<std::string> comments;
    std::size_t valueCount = 0;
    // Fields past the 50th are dropped from the rewrite.
    for (std::size_t i = 0; i < fields.size() && i < kMaxSettingsLines; ++i) {
        const std::string& field = fields[i];
        if (IsComment(field)) {
            out.push_back(Quoted(field));
            comments.push_back(Quoted(field));
        } else {
            ++valueCount;
            // The first four non-comment fields are replaced, in file order, by the quoted
            // language, clock bar, graph and status bar values. Any later value field is copied as
            // read, unquoted.
            out.push_back(valueCount <= 4 ? Quoted(*values[valueCount - 1]) : field);
        }
    }
    if (valueCount >= 4) return out;
    // Too few values to place them in file order: comments first, then the four values.
    std::size_t n = std::min(comments.size() + 1, kMaxLeadingLines);
    comments.resize(n - 1);
    for (const std::string* value : values) comments.push_back(Quoted(*value));
    return comments;
}

SettingsSaveResult Cfg_SaveOnExit(const std::filesystem::path& path, const Settings& settings) {
    // Nothing is written when all four values equal those at start; StatisticsFlag is not
    // compared.
    if (settings.CurrentLanguage == settings.StartLanguage &&
        settings.ClockBarSetting == settings.ClockBarAtStart &&
        settings.SignalGraphSetting == settings.SignalGraphAtStart &&
        settings.StatusBarSetting == settings.StatusBarAtStart) {
        return SettingsSaveResult::Unchanged;
    }
    auto writeDefault = [&] {
        // The default comments with the current values, so a missing or broken file does not
        // cost the user the settings just changed.
        return Cfg_WriteDefault(path, settings.CurrentLanguage, settings.ClockBarSetting,
                                settings.SignalGraphSetting, settings.StatusBarSetting)
                   ? SettingsSaveResult::DefaultWritten
                   : SettingsSaveResult::Failed;
    };
    TextLines text = ReadTextLines(path, kConfigFileMaxBytes);
    // An unreadable file, including one over kConfigFileMaxBytes or holding a NUL byte, is
    // replaced by the default file.
    if (!text.ok()) return writeDefault();
    std::vector<std::string> lines =
        Cfg_RewriteSettingsLines(DelimitedFields(text.lines), settings);
    // A failed rewrite falls back to the default file with the current values, in place of
    // reporting Rewritten.
    if (WriteTextLinesAtomic(path, lines).has_value()) return writeDefault();
    return SettingsSaveResult::Rewritten;
}

}  // namespace drimo
