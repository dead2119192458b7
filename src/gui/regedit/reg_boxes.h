#pragma once
// The register boxes of a Show/Change frame. Each box is bound to one staging value: typing,
// and every text the program writes, runs the box's change rule at once and stores the box's
// value; the key filter and the length limit keep the box to its digits; a box left empty is
// filled again from the live register.
#include <QObject>
#include <QValidator>
#include <functional>
#include <string_view>
#include <vector>

#include "core/regedit/box_text.h"

class QLineEdit;

namespace drimo::gui {

struct RegBinding {
    QLineEdit* box = nullptr;
    BoxKind kind = BoxKind::Word;
    int width = 16;                       // for BoxKind::Fixed
    std::function<uint16_t()> staging;    // the staging value shown
    std::function<void(uint16_t)> store;  // into the staging value
    std::function<uint16_t()> live;       // the live twin, for a box left empty
};

// Keeps a box to the values it can hold: every edit, typed, pasted or dropped, that would
// leave a text its stored value cannot stand for is refused, so the box always shows what is
// stored. The one guard of every numeric box of Show/Change.
class BoxValidator : public QValidator {
    Q_OBJECT
  public:
    BoxValidator(std::function<BoxFit(std::string_view)> check, QObject* parent);
    State validate(QString& input, int& pos) const override;
    // Told the refused text when it held digits of a value out of the box's range.
    std::function<void(const QString& text)> outOfRange;

  private:
    std::function<BoxFit(std::string_view)> check_;
};

// Puts a BoxValidator on `box`, owned by `owner` (the box when none): the owner of what `check`
// asks, so the validator goes with it.
BoxValidator* GuardBox(QLineEdit* box, std::function<BoxFit(std::string_view)> check,
                       QObject* owner = nullptr);

// Writes `text` with the limit `limit`: a limit is raised before and lowered after the text is
// written, so that the limit never cuts what the program writes.
void SetBoxText(QLineEdit* box, const QString& text, int limit);

class RegBoxes : public QObject {
    Q_OBJECT
  public:
    explicit RegBoxes(std::function<bool()> hex, QObject* parent = nullptr);

    void add(RegBinding binding);
    const std::vector<RegBinding>& boxes() const { return boxes_; }

    // Every box from its staging value in the present form.
    void fill();
    // Every box that follows the form converts its own text to the other form in place.
    void convert(bool toHex);
    // Every box into its staging value; an empty box reads as 0.
    void read();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const RegBinding* find(const QObject* box) const;
    void changed(const RegBinding& b);
    void left(const RegBinding& b);

    std::function<bool()> hex_;
    std::vector<RegBinding> boxes_;
};

// A key filter for boxes of other kinds: Backspace, Tab and editing keys pass; a character
// passes only when `accepts` says so; Enter never does.
bool FilterKey(QEvent* event, const std::function<bool(char)>& accepts);

}  // namespace drimo::gui
