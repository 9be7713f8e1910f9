/*
 * Writes captures from a CaptureStore to image files, using ExportPrompts to ask for files,
 * folders and replacements and to show errors. SaveScreen and SaveAs send a selection of several
 * captures to SaveAll and a single one to SaveAsOne. SaveScreen instead rewrites a capture that
 * already has a saved path, in its saved format. Every write goes through SaveCapture, which
 * passes the record's shown pixels and the store's display size to WriteCaptureFile. Only
 * SaveAsOne and SaveAll note a successful write in the store with RecordSave.
 */
#include "capture/CaptureExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "capture/CaptureFileWriter.h"
#include "capture/CaptureStore.h"
#include "capture/ImageFileTypes.h"

namespace pebblecast::capture {

namespace {

// The size is cast to int for QString::fromUtf8; used to append the text AppendedExtension gives.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The path is shown with the platform's separators, followed by the writer's own message.
QString FailureText(const QString& path, const Result<void>& written) {
    return QCoreApplication::translate(
               "CaptureExport",
               "La capture d'écran n'a pas été enregistrée dans le fichier %1 : %2.")
        .arg(QDir::toNativeSeparators(path), QString::fromStdString(written.Message()));
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

}  // namespace

QString ReplaceQuestion(const QString& fileName) {
    return QCoreApplication::translate("CaptureExport",
                                       "Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
        .arg(fileName);
}

CaptureExport::CaptureExport(CaptureStore& store, ExportPrompts& prompts,
                             const QString& startFolder)
    : m_store(store),
      m_prompts(prompts),
      m_saveAsFolder(startFolder + '/'),
      m_saveAllFolder(startFolder + '/') {}

// Only writes the file: the store is not told, so callers decide whether to record the save.
Result<void> CaptureExport::SaveCapture(ImageFormat format, const QString& path, int index) const {
    const CaptureRecord& record = m_store.Record(index);
    return WriteCaptureFile(format, path, record.displayPixels, m_store.DisplaySize());
}

// On failure the error is shown and the store keeps its old save data; on success the path and
// format are stored, so a later SaveScreen writes there again.
bool CaptureExport::SaveAndRecord(ImageFormat format, const QString& path, int index) {
    const Result<void> written = SaveCapture(format, path, index);
    if (!written) {
        m_prompts.ShowError(FailureText(path, written));
        return false;
    }
    m_store.RecordSave(index, path.toStdString(), format);
    return true;
}

void CaptureExport::SaveScreen() {
    const int selected = m_store.SelectedCount();
    if (selected == 0) return;
    if (selected > 1) {
        SaveAll(SaveScope::SelectedCaptures);
        return;
    }
    const int index = m_store.LowestSelected();
    const CaptureRecord& record = m_store.Record(index);
    // A capture never saved, or saved without a path, has nowhere to rewrite, so the user is asked
    // for a file.
    if (!record.saved || record.savedPath.empty()) {
        SaveAsOne(index);
        return;
    }
    const QString path = QString::fromStdString(record.savedPath);
    const Result<void> written = SaveCapture(record.savedFormat, path, index);
    // The path and format are already recorded, so only a failure needs handling here.
    if (!written) m_prompts.ShowError(FailureText(path, written));
}

bool CaptureExport::SaveAs() {
    const int selected = m_store.SelectedCount();
    // Returns true only when every selected capture was written; a cancelled or partly failed save
    // gives false.
    if (selected > 1) return SaveAll(SaveScope::SelectedCaptures) == SaveAllResult::Completed;
    return selected == 1 && SaveAsOne(m_store.LowestSelected());
}

bool CaptureExport::SaveAsOne(int index) {
    const std::optional<FileChoice> choice =
        m_prompts.ChooseFile(m_saveAsFolder, QString::fromStdString(m_store.Record(index).caption));
    if (!choice) return false;

    QString path = choice->path;
    QString fileName = QFileInfo(path).fileName();
    // Example: "Photo.PNG" has its dot at 5, giving extension "png"; "Photo" has no dot, so the
    // extension is empty and the chosen file type decides.
    const int dot = fileName.lastIndexOf('.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    std::optional<ImageFormat> format;
    if (!extension.isEmpty()) {
        format = FormatOfExtension(extension.toStdString());
        // An extension that maps to no format, such as "Photo.xyz", is refused with a message
        // naming the file.
        if (!format) {
            m_prompts.ShowError(
                QCoreApplication::translate("CaptureExport",
                                            "Impossible d'enregistrer une capture d'écran comme %1")
                    .arg(fileName));
            return false;
        }
        // The extension is written in lower case: Photo.PNG is saved as Photo.png.
        fileName = fileName.left(dot + 1) + extension;
        // The path's last dot is the file name's dot, since the name is the path's last part.
        path = path.left(path.lastIndexOf('.') + 1) + extension;
    } else {
        format = FormatOfTypeEntry(choice->typeEntry);
        // A type entry that maps to no format ends the save silently, as a cancel.
        if (!format) return false;
        fileName += Text(AppendedExtension(*format));
        path += Text(AppendedExtension(*format));
    }

    // The old file stays until the new one is completely written.
    if (Exists(path) && !m_prompts.AskYesNo(ReplaceQuestion(fileName))) return false;
    return SaveAndRecord(*format, path, index);
}

SaveAllResult CaptureExport::SaveAll(SaveScope scope) {
    const std::optional<FolderChoice> choice = m_prompts.ChooseFolder(m_saveAllFolder);
    if (!choice) return SaveAllResult::Cancelled;
    const std::optional<ImageFormat> format = FormatOfTypeEntry(choice->typeEntry);
    if (!format) return SaveAllResult::Cancelled;

    QStringList failures;
    // Failures are gathered and shown once, also when the user cancels part way.
    const auto reportFailures = [&] {
        if (failures.isEmpty()) return;
        m_prompts.ShowError(
            QCoreApplication::translate("CaptureExport",
                                        "Ces captures d'écran n'ont pas été enregistrées :\n") +
            failures.join('\n'));
    };
    // After "replace all", every later existing file is overwritten without asking.
    bool replaceAll = false;
    for (int index = 0; index < m_store.Count(); ++index) {
        if (scope == SaveScope::SelectedCaptures && !m_store.IsSelected(index)) continue;
        // Files are named after captions, so two captures with one caption meet the replace
        // question.
        const QString fileName = QString::fromStdString(m_store.Record(index).caption) +
                                 Text(AppendedExtension(*format));
        const QString path = QDir(choice->folder).filePath(fileName);
        if (Exists(path) && !replaceAll) {
            switch (m_prompts.AskReplace(ReplaceQuestion(fileName))) {
                case ReplaceAnswer::Skip: continue;
                case ReplaceAnswer::Cancel: reportFailures(); return SaveAllResult::Cancelled;
                case ReplaceAnswer::ReplaceAll: replaceAll = true; break;
                case ReplaceAnswer::Replace: break;
            }
        }
        const Result<void> written = SaveCapture(*format, path, index);
        if (!written) {
            failures.append(QCoreApplication::translate("CaptureExport", "%1 : %2")
                                .arg(QDir::toNativeSeparators(path),
                                     QString::fromStdString(written.Message())));
            // One failed write does not stop the rest; that capture's save data stays unchanged.
            continue;
        }
        m_store.RecordSave(index, path.toStdString(), *format);
    }
    reportFailures();
    // Skipped files do not count as failures: a run with skips but no write errors is Completed.
    return failures.isEmpty() ? SaveAllResult::Completed : SaveAllResult::Failed;
}

}  // namespace pebblecast::capture
