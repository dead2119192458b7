/*
 * Makes an applied module file's name the live one and, at simulated time 0, also the start one.
 */
#include "core/regedit/module_file_names.h"

namespace drimo {

void KeepModuleFileName(DisplayState& live, Parameters& params, int64_t sysTime, ModuleName module,
                        const std::string& name) {
    const auto i = static_cast<std::size_t>(module);
    live.ModuleFileNames[i] = name;
    if (sysTime == 0) params.StartValues.Display.ModuleFileNames[i] = name;
}

}  // namespace drimo
