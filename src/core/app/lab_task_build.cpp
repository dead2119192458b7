/*
 * Turns a lab task's assembly source into a context file. Lab_ReadTaskSource keeps the whole text
 * and picks out the "!#" setting lines and the "!=" promise lines, parsing their values with
 * ParseValue. Lab_BuildTaskFile then sets up a simulation on a NullHost with the defaults and the
 * requested control-unit kind. It has the assembler clear, compile and load the text into memory
 * at time 0, then hands the result to SaveQVZ. Errors travel back as text, and an empty string
 * means success.
 */
#include "core/app/lab_task_build.h"

#include <cctype>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/platform/null_host.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/text_file.h"

namespace drimo {
namespace {

// Cuts spaces and tabs at both ends; a string of only blanks gives an empty string, which the npos
// check catches before substr is handed a bad range.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "x.HHHH" or a decimal number.
bool ParseValue(const std::string& text, uint16_t& out) {
    // Example: " x.00ff " becomes "X.00FF", base 16, digits "00FF", value 255; "300" stays
    // decimal, value 300.
    const std::string t = Upper(Trim(text));
    int base = 10;
    std::string digits = t;
    if (t.rfind("X.", 0) == 0) {
        base = 16;
        digits = t.substr(2);
    }
    // Five digits at most keep stoul well inside unsigned long, so it cannot throw for range; the
    // 0xFFFF check below then rejects values such as x.10000 or 70000.
    if (digits.empty() || digits.size() > 5) return false;
    // Every character must be a digit of the chosen base, so signs, inner blanks or a second
    // prefix fail here before stoul sees them.
    for (char c : digits)
        if (base == 16 ? !std::isxdigit(static_cast<unsigned char>(c))
                       : !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    const unsigned long v = std::stoul(digits, nullptr, base);
    if (v > 0xFFFF) return false;
    out = static_cast<uint16_t>(v);
    return true;
}

}  // namespace

LabTaskSource Lab_ReadTaskSource(const std::string& path) {
    LabTaskSource src;
    const TextLines lines = ReadTextLines(path, kSourceFileMaxBytes);
    if (!lines.ok()) {
        src.error = "cannot read " + path + ": " + lines.error->detail;
        return src;
    }
    // Every line, setting or not, goes into text with CR LF, so the assembler receives the "!#"
    // and "!=" lines as well.
    for (const std::string& line : lines.lines) {
        src.text += line + "\r\n";
        const std::string t = Trim(line);
        // Only lines that start with "!#" or "!=" after trimming are read further; all other lines
        // are plain source.
        if (t.size() < 2 || t[0] != '!' || (t[1] != '#' && t[1] != '=')) continue;
        const std::string body = t.substr(2);
        // The last '=' splits name from value: in "!= [x.0150] = x.0003" the name becomes
        // "[X.0150]" and the value 3.
        const auto eq = body.rfind('=');
        if (eq == std::string::npos) {
            // A bad line sets error but reading goes on; each later bad line overwrites it, so the
            // message kept is that of the last bad line.
            src.error = "no value in: " + line;
            continue;
        }
        const std::string name = Upper(Trim(body.substr(0, eq)));
        uint16_t value = 0;
        if (!ParseValue(body.substr(eq + 1), value)) {
            src.error = "bad value in: " + line;
            continue;
        }
        // A "!#" line is accepted only as KIND with a value of 0 to 3: "!# KIND = 2" sets
        // controlUnitKind to 2, while "!# KIND = 4" counts as an unknown setting.
        if (t[1] == '#') {
            if (name == "KIND" && value <= 3)
                src.controlUnitKind = value;
            else
                src.error = "unknown setting in: " + line;
        } else {
            // Promises are kept as written, uppercased, with no check that the name is a register
            // or a memory word.
            src.promises.push_back({name, value});
        }
    }
    return src;
}

std::string Lab_BuildTaskFile(const std::string& sourcePath, const std::string& outPath) {
    const LabTaskSource src = Lab_ReadTaskSource(sourcePath);
    // Any reading error stops the build before a simulation is made, so a source with a bad
    // setting line is never assembled.
    if (!src.error.empty()) return src.error;
    NullHost host;
    Simulation sim(host);
    sim.CurrentLanguage = "E";
    sim.Cfg_SetDefaults();
    // The kind goes into both the start values and the working parameters, so the saved start
    // state and the running machine agree.
    sim.params.StartValues.ControlUnitKind = src.controlUnitKind;
    sim.params.WorkingParameters.ControlUnitKind = src.controlUnitKind;
    // A task records its signals, so the timing diagram is there after every run; with no
    // records yet, opening it leaves the statistics file alone.
    sim.SetStatisticsFlag("DA");
    sim.SetStatisticsMenuChecked(true);
    Assembler a;
    a.CurrentLanguage = "E";
    // At time 0 the loaded program becomes the memory's start state.
    const AsmCommandOutcome outcome =
        a.ASM_Prevodjenje("clear_compile_load", src.text, sim.machine->memory, 0);
    // When the program did not load, the assembler's own message text is the result, and no file
    // is written.
    if (!outcome.loaded) return a.AsmMessageText;
    const StateFileReport report = SaveQVZ(outPath, sim.params, sim);
    if (!report.ok()) {
        std::string why = report.errorText;
        // Notices are appended after the error text, one per line; if both are empty, a fixed
        // message is still returned, so a failure never looks like the empty success value.
        for (const std::string& n : report.notices) why += (why.empty() ? "" : "\n") + n;
        return why.empty() ? "the context file was not written" : why;
    }
    return {};
}

}  // namespace drimo
