/*
 * Chooses where the statistics work file goes. DefaultStatFileCandidates builds three fixed
 * candidates, and App_ProbeWritable tests a place by creating and removing a scratch file beside
 * it. Cfg_ReadSite reads a mode and a site path from the site file and picks the first writable
 * candidate in the order the mode sets. The probe is passed in, so Cfg_ReadSite works with any
 * "DA"/"NE" rule; it calls the probe once per fixed candidate and once more for the site path.
 */
#include "core/statefiles/site_file.h"

#include <fstream>
#include <random>

#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/settings_file.h"
#include "core/statefiles/text_file.h"

namespace drimo {

namespace fs = std::filesystem;

std::string EnsureFolderSeparator(const std::string& folder) {
    // For example, "C:\cfg" gives "C:\cfg\" and "/etc/x" gives "/etc/x/", while an empty folder or
    // a plain "cfg" gets the platform's own separator.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder;
    // Keep to the separator the folder already uses; a Windows path stays a Windows path.
    if (folder.find('\\') != std::string::npos) return folder + '\\';
    if (folder.find('/') != std::string::npos) return folder + '/';
    return folder + static_cast<char>(fs::path::preferred_separator);
}

StatFileCandidates DefaultStatFileCandidates(const std::string& configFolder) {
    StatFileCandidates c;
    c.local = EnsureFolderSeparator(configFolder) + kStatFileName;
#ifdef _WIN32
    c.tempD = "d:\\Temp\\STAT.DAT";
    c.tempC = "c:\\Temp\\STAT.DAT";
#else
    std::error_code ec;
    // This overload does not throw; when the system temporary folder cannot be found, "/tmp" is
    // used.
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    c.tempD = (temp / kStatFileName).string();
    c.tempC = (fs::path("/var/tmp") / kStatFileName).string();
#endif
    return c;
}

std::string App_ProbeWritable(const std::string& path) {
    if (path.empty()) return "NE";
    fs::path target(path);
    std::error_code ec;
    fs::file_status st = fs::status(target, ec);
    // A status error does not decide the result here; the folder check below does.
    if (!ec && fs::exists(st)) {
        if (fs::is_directory(st)) return "NE";
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) return "NE";
    }
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "NE";
    std::random_device rd;
    // Random names keep the probe from touching a file already there. A name that exists, or whose
    // existence cannot be checked, is skipped, for up to 8 tries.
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path probe = folder / ("drimo-probe-" + std::to_string(gen()) + ".tmp");
        if (fs::exists(probe, ec) || ec) continue;
        bool created = false;
        {
            std::ofstream out(probe, std::ios::binary);
            created = static_cast<bool>(out);
        }
        // A file that cannot be created in an existing folder means the place is not writable.
        if (!created) return "NE";
        fs::remove(probe, ec);
        return "DA";
    }
    return "NE";
}

SiteState Cfg_ReadSite(const fs::path& siteFilePath, bool labMode,
                       const StatFileCandidates& candidates, const WritableProbe& probe) {
    SiteState site;
    site.SiteMode = labMode ? "Net" : "Local";
    // All three fixed candidates are probed before the file is read, because the fallback may need
    // any of them.
    const bool localOk = probe(candidates.local) == "DA";
    const bool tempDOk = probe(candidates.tempD) == "DA";
    const bool tempCOk = probe(candidates.tempC) == "DA";

    // Without a readable file, mode or site path, the fallback tries local, then tempD, then
    // tempC, whatever the mode.
    auto fallback = [&] {
        if (localOk) {
            site.StatFilePath = candidates.local;
        } else if (tempDOk) {
            site.StatFilePath = candidates.tempD;
        } else if (tempCOk) {
            site.StatFilePath = candidates.tempC;
        } else {
            site.StatFilePath.clear();
        }
        return site;
    };

    TextLines text = ReadTextLines(siteFilePath, kConfigFileMaxBytes);
    if (!text.ok()) return fallback();
    FieldReader reader(DelimitedFields(text.lines));
    std::optional<std::string> mode;
    // Skips comment fields; an empty field also ends the loop and becomes the mode, which then
    // matches neither value.
    while ((mode = reader.Next()) && !mode->empty() && (*mode)[0] == '!') {
    }
    if (!mode) return fallback();
    // An unknown mode keeps the one set from labMode.
    if (*mode == "Local" || *mode == "Net") site.SiteMode = *mode;
    std::optional<std::string> sitePath = reader.Next();
    if (!sitePath) return fallback();
    const bool siteOk = probe(*sitePath) == "DA";

    struct Candidate {
        bool ok;
        const std::string* path;
    };
    // Net prefers the site path, while Local tries it last, after the three fixed places. For
    // example, in Local mode with only tempC and the site path writable, tempC is chosen.
    const Candidate net[] = {
        {siteOk, &*sitePath}, {tempDOk, &candidates.tempD}, {tempCOk, &candidates.tempC}};
    const Candidate local[] = {{localOk, &candidates.local},
                               {tempDOk, &candidates.tempD},
                               {tempCOk, &candidates.tempC},
                               {siteOk, &*sitePath}};
    // Cleared so that, when no candidate is writable, the path stays empty.
    site.StatFilePath.clear();
    if (site.SiteMode == "Net") {
        for (const Candidate& c : net) {
            if (c.ok) {
                site.StatFilePath = *c.path;
                break;
            }
        }
    } else {
        for (const Candidate& c : local) {
            if (c.ok) {
                site.StatFilePath = *c.path;
                break;
            }
        }
    }
    return site;
}

}  // namespace drimo
