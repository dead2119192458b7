/*
 * Binds line edits to 16-bit staging values of the Show/Change frames. add puts a BoxValidator and
 * this object's event filter on each box and keeps its RegBinding; textChanged then stores each
 * non-empty text as it changes. fill, convert and read move values between boxes and staging for
 * every binding, all in the form hex_ reports at the time. On focus out an empty box takes the
 * live value, which is stored and shown.
 */
#include "gui/regedit/reg_boxes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace drimo::gui {

BoxValidator::BoxValidator(std::function<BoxFit(std::string_view)> check, QObject* parent)
    : QValidator(parent), check_(std::move(check)) {}

// Never returns Intermediate, so an edit is either taken whole or refused.
QValidator::State BoxValidator::validate(QString& input, int&) const {
    const std::string text = input.toStdString();
    switch (check_(text)) {
        case BoxFit::Fits:
            return Acceptable;
        case BoxFit::OutOfRange:
            if (outOfRange) outOfRange(input);
            return Invalid;
        case BoxFit::BadText:
            return Invalid;
    }
    // Reached only for a BoxFit value outside the three cases.
    return Invalid;
}

BoxValidator* GuardBox(QLineEdit* box, std::function<BoxFit(std::string_view)> check,
                       QObject* owner) {
    auto* v = new BoxValidator(std::move(check), owner ? owner : box);
    box->setValidator(v);
    return v;
}

void SetBoxText(QLineEdit* box, const QString& text, int limit) {
    // Raises the limit only when it is lower than limit, and lowers it only when it is higher.
    if (limit > box->maxLength()) box->setMaxLength(limit);
    box->setText(text);
    if (limit < box->maxLength()) box->setMaxLength(limit);
}

bool FilterKey(QEvent* event, const std::function<bool(char)>& accepts) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Return and Enter are always swallowed.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    const QString text = key->text();
    // Keys with no single character, such as arrows and modifiers, pass.
    if (text.size() != 1) return false;
    const QChar c = text.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;  // Backspace, Tab, shortcuts
    // Any character above 0x7E is blocked; printable ASCII passes only when accepts takes it.
    return c.unicode() > 0x7E || !accepts(static_cast<char>(c.unicode()));
}

RegBoxes::RegBoxes(std::function<bool()> hex, QObject* parent)
    : QObject(parent), hex_(std::move(hex)) {}

void RegBoxes::add(RegBinding binding) {
    QLineEdit* box = binding.box;
    // Lets eventFilter see every bound box's key presses and focus-out.
    box->installEventFilter(this);
    GuardBox(
        box,
        [this, kind = binding.kind, width = binding.width](std::string_view text) {
            return BoxCheck(kind, width, hex_(), text);
        },
        this);
    boxes_.push_back(std::move(binding));
    // An index rather than a pointer is captured, because later push_backs may move the vector's
    // elements.
    const std::size_t index = boxes_.size() - 1;
    // textChanged fires on the program's setText too, so fill and convert also store through
    // changed.
    connect(box, &QLineEdit::textChanged, this, [this, index] { changed(boxes_[index]); });
}

void RegBoxes::fill() {
    const bool hex = hex_();
    for (const RegBinding& b : boxes_)
        SetBoxText(b.box, QString::fromStdString(BoxText(b.kind, b.width, b.staging(), hex)),
                   BoxLimit(b.kind, b.width, hex));
}

void RegBoxes::convert(bool toHex) {
    for (const RegBinding& b : boxes_) {
        if (!BoxFollowsFormat(b.kind)) continue;
        // The current text is read in the form it was written in, the opposite of toHex.
        const uint16_t v = BoxValue(b.kind, b.width, b.box->text().toStdString(), !toHex);
        SetBoxText(b.box, QString::fromStdString(BoxText(b.kind, b.width, v, toHex)),
                   BoxLimit(b.kind, b.width, toHex));
    }
}

void RegBoxes::read() {
    const bool hex = hex_();
    for (const RegBinding& b : boxes_)
        b.store(BoxValue(b.kind, b.width, b.box->text().toStdString(), hex));
}

const RegBinding* RegBoxes::find(const QObject* box) const {
    for (const RegBinding& b : boxes_)
        if (b.box == box) return &b;
    return nullptr;
}

void RegBoxes::changed(const RegBinding& b) {
    const QString text = b.box->text();
    if (text.isEmpty()) return;  // an emptied box keeps the last value
    b.store(BoxValue(b.kind, b.width, text.toStdString(), hex_()));
}

void RegBoxes::left(const RegBinding& b) {
    // A non-empty box keeps its text exactly as typed when focus leaves.
    if (!b.box->text().isEmpty()) return;  // kept as typed, not padded
    const bool hex = hex_();
    const uint16_t v = b.live();
    b.store(v);
    SetBoxText(b.box, QString::fromStdString(BoxText(b.kind, b.width, v, hex)),
               BoxLimit(b.kind, b.width, hex));
}

bool RegBoxes::eventFilter(QObject* watched, QEvent* event) {
    const RegBinding* b = find(watched);
    // Objects not bound here go to the base filter.
    if (!b) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        left(*b);
        // Returns false so the box still receives its own focus-out.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const bool hex = hex_();
    const BoxKind kind = b->kind;
    return FilterKey(event, [&](char c) { return BoxAccepts(kind, hex, c); });
}

}  // namespace drimo::gui
