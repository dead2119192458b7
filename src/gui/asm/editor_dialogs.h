#pragma once
// The dialogs the editor and the file commands show: message boxes, questions, file choice and
// the printer dialog. The program uses the Qt dialogs; tests answer through a subclass.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace drimo::gui {

enum class SaveAnswer { Yes, No, Cancel };

class EditorDialogs {
  public:
    virtual ~EditorDialogs() = default;
    // The user's language, for the buttons of the message boxes; English when not given.
    std::function<std::string()> language;
    // `filter` in the form "Text Files (*.asm)|*.asm|All Files (*.*)|*.*". "" when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& proposed = {});
    // Yes, No and Cancel with the warning icon, Yes the default.
    virtual SaveAnswer askSave(QWidget* parent, const QString& title, const QString& text);
    // Yes and No with the question icon, No the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text);
    // Retry and Cancel with the error icon, Retry the default; true for Retry.
    virtual bool askRetry(QWidget* parent, const QString& title, const QString& text);
    virtual void inform(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::Icon icon);
    // The printer dialog; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer);
};

// "A (*.a)|*.a|B (*.*)|*.*" as Qt writes it: "A (*.a);;B (*.*)".
QString QtFileFilter(const QString& pairs);

}  // namespace drimo::gui
