/*
 * Answers the ExportPrompts questions with Qt dialogs made modal over m_parent. The save dialog
 * reports the chosen path and the 1-based number of the chosen type entry. The folder chooser
 * reports a folder and a type entry. The button questions map the pressed button's index to an
 * answer, and errors go to a critical message box. Both type lists keep the same order, so an
 * entry number means the same format in either dialog.
 */
#include "capture/ExportDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "periphery/AskWithButtons.h"
#include "periphery/FolderAndTypeDialog.h"

namespace pebblecast::capture {

// Each entry names its type and lists the files of every extension it writes or reads.
const QStringList ExportDialogs::kSaveAsTypes = {
    QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("GIF (*.gif)"),
    QStringLiteral("TIFF (*.tif *.tiff)"), QStringLiteral("PNG (*.png)")};
// These are the same types as bare patterns, in the same order, for the folder chooser.
const QStringList ExportDialogs::kFolderTypes = {
    QStringLiteral("*.jpg *.jpeg"), QStringLiteral("*.gif"), QStringLiteral("*.tif *.tiff"),
    QStringLiteral("*.png")};

std::optional<FileChoice> ExportDialogs::ChooseFile(const QString& folder, const QString& name) {
    QFileDialog dialog(m_parent, QCoreApplication::translate("ExportDialogs", "Enregistrer sous"),
                       folder);
    // The replace question is ours, after the extension is settled; no suffix is added.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(kSaveAsTypes);
    dialog.selectFile(name);
    dialog.setSizeGripEnabled(true);
    // A cancelled dialog, or one accepted with no file, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // indexOf is 0-based, so the first entry, JPEG, gives 1. A filter not in the list gives -1 + 1
    // = 0, which FormatOfTypeEntry turns into nullopt.
    return FileChoice{dialog.selectedFiles().first(),
                      int(kSaveAsTypes.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<FolderChoice> ExportDialogs::ChooseFolder(const QString& folder) {
    FolderAndTypeDialog dialog(QCoreApplication::translate("ExportDialogs", "Tout enregistrer"),
                               folder, kFolderTypes, m_parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FolderChoice{dialog.Folder(), dialog.TypeEntry()};
}

// Only the first button, "Oui", gives true; any other returned index counts as no.
bool ExportDialogs::AskYesNo(const QString& question) {
    return AskWithButtons(m_parent, question,
                          {QCoreApplication::translate("ExportDialogs", "Oui"),
                           QCoreApplication::translate("ExportDialogs", "Non")}) == 0;
}

ReplaceAnswer ExportDialogs::AskReplace(const QString& question) {
    // kIgnore is both the index of "Ignorer" in the button list and the value passed after the
    // icon, so the two cannot drift apart.
    constexpr int kIgnore = 2;
    switch (AskWithButtons(m_parent, question,
                           {QCoreApplication::translate("ExportDialogs", "Remplacer"),
                            QCoreApplication::translate("ExportDialogs", "Tout remplacer"),
                            QCoreApplication::translate("ExportDialogs", "Ignorer"),
                            QCoreApplication::translate("ExportDialogs", "Annuler")},
                           QMessageBox::Question, kIgnore)) {
        case 0: return ReplaceAnswer::Replace;
        case 1: return ReplaceAnswer::ReplaceAll;
        case kIgnore: return ReplaceAnswer::Skip;
        // "Annuler" (index 3) and any other returned value become Cancel.
        default: return ReplaceAnswer::Cancel;
    }
}

void ExportDialogs::ShowError(const QString& text) {
    QMessageBox::critical(m_parent, QStringLiteral("Pebblecast"), text);
}

}  // namespace pebblecast::capture
