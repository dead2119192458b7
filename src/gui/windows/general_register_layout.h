#pragma once
#include <QByteArray>

namespace drimo::gui {

// The layout of the general-register window v3_1112, drawn from the table its painter colours
// from (core/painters/general_register_table.h): the four multiplexers, the decoder with its
// sixteen outputs and page wires, and the four register rows of a page, with the select logic,
// bus M and the page options around them. One item per line, as the hand-drawn layouts.
QByteArray GeneralRegisterLayout();

}  // namespace drimo::gui
