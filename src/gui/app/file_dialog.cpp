#include "gui/app/file_dialog.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

#include "gui/app/message_box.h"

namespace drimo::gui {

namespace {

// Types and icons by the file's name. The toolkit's own provider asks the type database, which
// reads a file whose name does not tell its type; a file of /proc that waits for data to come
// (kmsg) held the program in that read for ever, as soon as the dialog listed /proc. Its answers
// for folders, drives and links read nothing and stay.
class NameOnlyIcons : public QFileIconProvider {
  public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return QFileIconProvider::icon(Drive);
        if (info.isDir()) return QFileIconProvider::icon(Folder);
        return QFileIconProvider::icon(File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile() || info.isRoot()) return QFileIconProvider::type(info);
        const QMimeType t = types_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return t.comment().isEmpty() ? t.name() : t.comment();
    }

  private:
    QMimeDatabase types_;
};

}  // namespace

QString ChooseFileName(QWidget* parent, FileChoice choice, const QString& title,
                       const QString& filter, const QString& proposed) {
    // The dialog's list reads the provider from a thread of its own until the dialog has gone:
    // made first, the provider goes last.
    NameOnlyIcons icons;
    QString path;
    {
        QFileDialog dialog(parent, title, proposed, filter);
        dialog.setIconProvider(&icons);
        if (choice == FileChoice::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() == QDialog::Accepted) path = dialog.selectedFiles().value(0);
    }
    ReturnKeysAfterDialog(parent);
    return path;
}

}  // namespace drimo::gui
