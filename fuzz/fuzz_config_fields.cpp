// Feeds arbitrary text to the readers of the configuration files: field splitting, the leading
// number of the lab task list and the settings rewrite must never crash, and the rewrite must
// keep to its 50-line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/settings_file.h"
#include "core/statefiles/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drimo;
    std::string utf8 = Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    if (Utf8ToCp1250(utf8) != std::string_view(reinterpret_cast<const char*>(data), size)) {
        std::abort();
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        lines.push_back(utf8.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> fields = DelimitedFields(lines);
    for (const std::string& f : fields) (void)LeadingNumberAsInt16(f);

    Settings s;
    s.CurrentLanguage = "E";
    std::vector<std::string> rewritten = Cfg_RewriteSettingsLines(fields, s);
    if (rewritten.size() > 50) std::abort();
    // A rewritten file read again carries the current values.
    std::vector<std::string> again = DelimitedFields(rewritten);
    std::size_t values = 0;
    for (const std::string& f : again) {
        if (!f.empty() && f[0] == '!') continue;
        if (++values == 1 && f != "E") std::abort();
        if (values >= 2 && values <= 4 && f != "DA") std::abort();
        if (values == 4) break;
    }
    return 0;
}
