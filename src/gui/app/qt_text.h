#pragma once
#include <QString>
#include <string_view>

namespace drimo::gui {

// A core text (UTF-8) as a Qt string.
inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace drimo::gui
