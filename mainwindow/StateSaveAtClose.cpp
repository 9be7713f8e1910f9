/*
 * Writes the state at close and, while the write fails, loops on a three-button warning: retry the
 * same path, save to a file the user picks, or give up. `stopAsking` is tested after each modal
 * step, so a termination request ends the loop with the last failure. A save to another file is
 * followed by a note telling where to copy it so the next start finds it.
 */
#include "mainwindow/StateSaveAtClose.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "mainwindow/StateFile.h"
#include "periphery/AskWithButtons.h"

namespace pebblecast {

Result<void> StateSaveAtClose::Save(QWidget* parent, const QString& path,
                                    const std::vector<uint8_t>& bytes,
                                    const std::function<bool()>& stopAsking) {
    Result<void> written = WriteStateFile(path, bytes);
    while (!written) {
        // The values 0, 1, 2 follow the order of the three button texts passed below.
        enum Answer { kRetry, kSaveAs, kQuit };
        const int answer = AskWithButtons(
            parent,
            tr("%1\n\nLe dernier état enregistré est conservé tel quel. Libérez de la place ou "
               "corrigez le problème puis réessayez, enregistrez l'état dans un autre fichier, "
               "ou quittez sans l'enregistrer : ce qui a été fait depuis le démarrage sera "
               "alors perdu.")
                .arg(QString::fromStdString(written.Message())),
            {tr("Réessayer"), tr("Enregistrer sous…"), tr("Quitter sans enregistrer")},
            QMessageBox::Warning);
        // A termination may arrive while the question is open; the answer is then ignored and the
        // last failure is returned.
        if (stopAsking() || answer == kQuit) return written;
        if (answer == kRetry) {
            written = WriteStateFile(path, bytes);
        } else if (answer == kSaveAs) {
            const std::optional<QString> other = ChooseOtherFile(parent, path);
            if (stopAsking()) return written;
            // A cancelled dialog goes back to the question, with the previous failure message
            // unchanged.
            if (!other) continue;
            written = WriteStateFile(*other, bytes);
            // On success the loop ends. The note names the original file's name and folder, taken
            // from `path`, not from the chosen file.
            if (written)
                QMessageBox::information(
                    parent, QStringLiteral("Pebblecast"),
                    tr("L'état de la calculatrice a été enregistré dans « %1 ».\n\nPour le "
                       "retrouver au prochain démarrage, copiez ce fichier sous le nom « %2 » "
                       "dans le dossier « %3 ».")
                        .arg(*other, QFileInfo(path).fileName(), QFileInfo(path).absolutePath()));
        }
    }
    return written;
}

std::optional<QString> StateSaveAtClose::ChooseOtherFile(QWidget* parent, const QString& path) {
    QFileDialog dialog(parent, tr("Enregistrer l'état de la calculatrice sous"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(tr("État de la calculatrice (*.QuillonState)"));
    // The dialog opens in the Documents folder with the state file's own name already filled in.
    dialog.selectFile(QFileInfo(path).fileName());
    // A rejected dialog or an empty selection both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace pebblecast
