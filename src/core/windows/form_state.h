#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drimo {

// A colour as the windows store it: red + 256 * green + 65536 * blue.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int red, int green, int blue) {
    return static_cast<Rgb>(red & 0xFF) | (static_cast<Rgb>(green & 0xFF) << 8) |
           (static_cast<Rgb>(blue & 0xFF) << 16);
}
constexpr int RgbRed(Rgb c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int RgbGreen(Rgb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int RgbBlue(Rgb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

enum class MousePointer { Default, Crosshair, Hourglass };

// What the program has changed on one control since its form was loaded. Everything left
// unset shows as the layout stores it.
struct ControlState {
    std::optional<Rgb> borderColor;  // lines and shape outlines
    std::optional<Rgb> fillColor;    // shapes
    std::optional<Rgb> foreColor;    // label text and arrow glyphs
    std::optional<int> fillStyle;    // 1 transparent, 7 diagonal cross
    std::optional<std::string> caption;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<MousePointer> pointer;
    std::optional<int> left;  // twips; a language may move a label
    std::optional<int> top;
    std::optional<int> width;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

enum class ControlProperty {
    BorderColor,
    FillColor,
    ForeColor,
    FillStyle,
    Caption,
    Visible,
    Enabled,
    Pointer,
    Left,
    Top,
    Width,
};

// The run-time state of one schematic form, keyed by control name as the windows name them:
// "Line9(1)" for item 1 of a control array, "Image4" for a single control. Painters and the
// window handlers write here; the view reads it. Freshly constructed means freshly loaded.
// Where a form stands inside the main window, in twips.
struct FormGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const FormGeometry&, const FormGeometry&) = default;
};

class FormState {
  public:
    explicit FormState(std::string formName = {}) : formName_(std::move(formName)) {}
    virtual ~FormState() = default;
    FormState(const FormState& other);
    FormState& operator=(const FormState& other);

    const std::string& formName() const { return formName_; }

    void SetGeometry(const FormGeometry& g) { geometry_ = g; }
    const std::optional<FormGeometry>& geometry() const { return geometry_; }

    void SetBorderColor(std::string_view control, Rgb colour);
    void SetFillColor(std::string_view control, Rgb colour);
    void SetForeColor(std::string_view control, Rgb colour);
    void SetFillStyle(std::string_view control, int style);
    void SetCaption(std::string_view control, std::string_view caption);
    void SetVisible(std::string_view control, bool visible);
    void SetEnabled(std::string_view control, bool enabled);
    void SetMousePointer(std::string_view control, MousePointer pointer);
    void SetLeft(std::string_view control, int twips);
    void SetTop(std::string_view control, int twips);
    void SetWidth(std::string_view control, int twips);

    // Unset when the program has not written the property; a stored colour never equals a pen.
    std::optional<Rgb> BorderColor(std::string_view control) const;
    const ControlState* Find(std::string_view control) const;
    const std::map<std::string, ControlState, std::less<>>& controls() const { return controls_; }

  protected:
    virtual void OnWrite(std::string_view /*control*/, ControlProperty /*property*/) {}

  private:
    ControlState& At(std::string_view control);
    void Reindex();

    std::string formName_;
    std::optional<FormGeometry> geometry_;
    std::map<std::string, ControlState, std::less<>> controls_;
    // Every control by name, for the painters' writes: a window is repainted control by control
    // after every clock, and a look-up in the ordered map is their dearest step. The names are
    // the map's own keys, which stay where they are.
    std::unordered_map<std::string_view, ControlState*> index_;
};

// Gives the state of a loaded form by name, or nullptr when it is not open.
class FormLookup {
  public:
    virtual ~FormLookup() = default;
    virtual FormState* Form(std::string_view form) = 0;
};

// Paints a form as its window becomes the active one. The painters implement it; the windows
// only call it, so they need nothing of the painters.
class FormPainter {
  public:
    virtual ~FormPainter() = default;
    virtual void PaintForm(std::string_view form, int windowCode, std::int16_t selectedUnit,
                           std::int16_t selectedDmaUnit, FormState& state) = 0;
};

// A FormState that also keeps the list of every write, in order, for tests.
class RecordingFormState : public FormState {
  public:
    struct Write {
        std::string control;
        ControlProperty property;
    };
    using FormState::FormState;

    const std::vector<Write>& writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }

  protected:
    void OnWrite(std::string_view control, ControlProperty property) override {
        writes_.push_back({std::string(control), property});
    }

  private:
    std::vector<Write> writes_;
};

}  // namespace drimo
