#pragma once
// The site file "q7const.cfg" (read only): whether the installation is local or on a network,
// and where the statistics work file is to go. With probes of candidate places it decides
// StatFilePath.
#include <filesystem>
#include <functional>
#include <string>

namespace drimo {

inline constexpr const char* kSiteFileName = "q7const.cfg";
inline constexpr const char* kStatFileName = "STAT.DAT";

// The three candidates besides the site path, in probe order.
struct StatFileCandidates {
    std::string local;  // ConfigFolder followed by "STAT.DAT"
    std::string tempD;  // "d:\Temp\STAT.DAT" on Windows
    std::string tempC;  // "c:\Temp\STAT.DAT" on Windows
};

// The candidates for a configuration folder. Without drive letters the two Temp places are the
// system's temporary folder and /var/tmp.
StatFileCandidates DefaultStatFileCandidates(const std::string& configFolder);

// "DA" when a file can be created in the folder of the path, else "NE". The probe creates a new,
// uniquely named file beside the path and deletes only that, so nothing already there is lost.
// A path that names a folder, or a file that is write-protected, gives "NE".
std::string App_ProbeWritable(const std::string& path);

struct SiteState {
    std::string SiteMode;      // "Local" or "Net"
    std::string StatFilePath;  // empty when no candidate is writable
};

using WritableProbe = std::function<std::string(const std::string&)>;

// Reads the site file and chooses StatFilePath. labMode is true for "DA".
SiteState Cfg_ReadSite(const std::filesystem::path& siteFilePath, bool labMode,
                       const StatFileCandidates& candidates,
                       const WritableProbe& probe = App_ProbeWritable);

// The folder with a separator at its end ("\" or "/" already there counts); the one added is
// the kind the folder already uses.
std::string EnsureFolderSeparator(const std::string& folder);

}  // namespace drimo
