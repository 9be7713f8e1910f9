#pragma once
// A folder chooser with an image-type list: a directory browser above a combo box of types.
// Used where several images are saved at once into one folder.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileDialog;

namespace pebblecast {

class FolderAndTypeDialog : public QDialog {
    Q_OBJECT
public:
    // Opens in startFolder with the first of types selected.
    FolderAndTypeDialog(const QString& title, const QString& startFolder, const QStringList& types,
                        QWidget* parent = nullptr);

    // The chosen folder, once accepted.
    QString Folder() const;
    // The chosen type's position in types, from 1.
    int TypeEntry() const;

    QFileDialog& Browser() { return *m_browser; }
    QComboBox& Types() { return *m_types; }

private:
    QFileDialog* m_browser;
    QComboBox* m_types;
};

}  // namespace pebblecast
