/*
 * Stores a form's changed controls in an ordered map, with a hash index of pointers into the map's
 * nodes. Writes and look-ups go through the index, while controls() gives readers the ordered map.
 * Each setter first creates the control's entry if this is its first write, then sets one
 * property, then calls OnWrite. A subclass can use OnWrite to see every write in order.
 */
#include "core/windows/form_state.h"

namespace drimo {

// index_ starts empty and is rebuilt here, because the source's keys and pointers refer to the
// source's own map nodes.
FormState::FormState(const FormState& other)
    : formName_(other.formName_), geometry_(other.geometry_), controls_(other.controls_) {
    Reindex();
}

FormState& FormState::operator=(const FormState& other) {
    if (this == &other) return *this;
    formName_ = other.formName_;
    geometry_ = other.geometry_;
    controls_ = other.controls_;
    Reindex();
    return *this;
}

void FormState::Reindex() {
    index_.clear();
    // Each key views the map's own key string. Map nodes do not move and are never erased here, so
    // the views and pointers stay valid.
    for (auto& [name, state] : controls_) index_.emplace(name, &state);
}

ControlState& FormState::At(std::string_view control) {
    // A known control is found through the index alone. An unknown control is added to the map and
    // to the index together, so both always hold the same names.
    if (const auto hit = index_.find(control); hit != index_.end()) return *hit->second;
    const auto it = controls_.emplace(std::string(control), ControlState{}).first;
    index_.emplace(it->first, &it->second);
    return it->second;
}

void FormState::SetBorderColor(std::string_view control, Rgb colour) {
    At(control).borderColor = colour;
    OnWrite(control, ControlProperty::BorderColor);
}
void FormState::SetFillColor(std::string_view control, Rgb colour) {
    At(control).fillColor = colour;
    OnWrite(control, ControlProperty::FillColor);
}
void FormState::SetForeColor(std::string_view control, Rgb colour) {
    At(control).foreColor = colour;
    OnWrite(control, ControlProperty::ForeColor);
}
void FormState::SetFillStyle(std::string_view control, int style) {
    At(control).fillStyle = style;
    OnWrite(control, ControlProperty::FillStyle);
}
void FormState::SetCaption(std::string_view control, std::string_view caption) {
    At(control).caption = std::string(caption);
    OnWrite(control, ControlProperty::Caption);
}
void FormState::SetVisible(std::string_view control, bool visible) {
    At(control).visible = visible;
    OnWrite(control, ControlProperty::Visible);
}
void FormState::SetEnabled(std::string_view control, bool enabled) {
    At(control).enabled = enabled;
    OnWrite(control, ControlProperty::Enabled);
}
void FormState::SetMousePointer(std::string_view control, MousePointer pointer) {
    At(control).pointer = pointer;
    OnWrite(control, ControlProperty::Pointer);
}
void FormState::SetLeft(std::string_view control, int twips) {
    At(control).left = twips;
    OnWrite(control, ControlProperty::Left);
}
void FormState::SetTop(std::string_view control, int twips) {
    At(control).top = twips;
    OnWrite(control, ControlProperty::Top);
}
void FormState::SetWidth(std::string_view control, int twips) {
    At(control).width = twips;
    OnWrite(control, ControlProperty::Width);
}

std::optional<Rgb> FormState::BorderColor(std::string_view control) const {
    const ControlState* c = Find(control);
    // This is unset both when the control was never written and when it was written without a
    // border colour.
    return c ? c->borderColor : std::nullopt;
}

// Returns nullptr for any control that no setter has touched, even one that is drawn in the
// layout.
const ControlState* FormState::Find(std::string_view control) const {
    const auto it = index_.find(control);
    return it == index_.end() ? nullptr : it->second;
}

}  // namespace drimo
