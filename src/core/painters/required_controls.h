#pragma once
#include <string_view>
#include <vector>

namespace drimo {

// The controls a window's Part names as painted, which its layout must draw: the controls of its
// painter's sections, value labels included, and every control of a generated signal page.
// Empty for a form whose painter is not written yet. Blocks come from the window table.
std::vector<std::string_view> RequiredControls(std::string_view form);

}  // namespace drimo
