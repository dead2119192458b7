#pragma once
// The program's file dialogs: one way to make them, safe in every folder the student types.
#include <QString>

class QWidget;

namespace drimo::gui {

enum class FileChoice { Open, Save };

// Asks for a file to open (one that exists) or a name to save under, with the toolkit's dialog,
// and gives the keys back to `parent`'s window afterwards. `filter` in the toolkit's form
// ("Text Files (*.asm);;All Files (*.*)"); `proposed`, the name or folder offered first. The
// dialog names the files' types and draws their icons from their names alone: it never reads a
// file to find its type, so a folder of files that never finish reading (/proc) leaves the
// program answering. "" when cancelled.
QString ChooseFileName(QWidget* parent, FileChoice choice, const QString& title,
                       const QString& filter, const QString& proposed = {});

}  // namespace drimo::gui
