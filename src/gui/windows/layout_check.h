#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <span>

#include "gui/windows/layout.h"

namespace drimo::gui {

// Proves a layout tidy and complete: coordinates on the 15-twip grid, straight wires, no dangling
// wire ends, junction dots where wires branch, no value colour in the static drawing, captions
// that fit their boxes in all three languages by the real font metrics, no drawn text over
// another text, a block or a bus, and everything inside the client area; and what a student
// cannot read: texts struck by wires or cut by outlines, wires that merge, second dots and arrow
// heads, drawings larger than their window, stubs that end beside a wire, dark seams where buses
// meet, bus names on or across their bars, captions torn at a hyphen, dots lost in their line,
// numbers a bus cuts, data paths at pins, branch names among input names, slanted strokes run
// into a text, bars over active-low names lost on an outline's edge, arrow heads and texts that
// touch, values standing over another line's name, clock wedges without a wire, a drop missing
// the head its sibling drops carry on their line and comparisons written as text in plain boxes.
// Gives one line per fault, naming the items and the place; none when the layout is clean.
QStringList CheckLayout(const Layout& layout);

// An arrow head as a student sees it: an arrow glyph, or two slanted strokes meeting at a tip
// (the barbs of a drawn arrow), with the way it points.
struct ArrowHead {
    const LayoutItem* item;
    QString who;
    QString caption;  // "<", ">", "^" or "v"
    QRectF rect;
    QPointF tip;
    bool barbs = false;
};
// Every arrow head a layout shows.
QVector<ArrowHead> ArrowHeads(const Layout& layout);

// A finding a window keeps on purpose: its form, the finding's words, and why it stands.
struct LayoutAllowance {
    const char* form;
    const char* finding;  // a finding of this form that contains these words is allowed
    const char* why;
};
// The small table of findings the windows keep, each with its reason.
std::span<const LayoutAllowance> LayoutAllowances();
// The findings of a form that no allowance covers.
QStringList WithoutAllowances(const QString& form, const QStringList& faults);

}  // namespace drimo::gui
