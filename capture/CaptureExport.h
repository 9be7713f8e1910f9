#pragma once
// Saving captures as image files: Save screen, Save as and Save all over the capture store,
// built on one writer, SaveCapture. Every question and message goes through ExportPrompts, so
// the flows run the same with the window's dialogs and with a test's scripted answers.
#include <QString>
#include <QStringList>

#include <optional>

#include "capture/CaptureRecord.h"
#include "core/Result.h"

namespace pebblecast::capture {

class CaptureStore;

// What the save-file dialog returned: the full path typed or chosen, and the file-type entry
// selected (1-4, in format code order).
struct FileChoice {
    QString path;
    int typeEntry = 1;
};
// What the folder chooser returned: the folder and the image-type entry (1-4).
struct FolderChoice {
    QString folder;
    int typeEntry = 1;
};

enum class ReplaceAnswer { Replace, ReplaceAll, Skip, Cancel };

class ExportPrompts {
public:
    virtual ~ExportPrompts() = default;
    // The "Enregistrer sous" dialog, opened in folder with name filled in; nullopt when cancelled.
    virtual std::optional<FileChoice> ChooseFile(const QString& folder, const QString& name) = 0;
    // The "Tout enregistrer" folder chooser, opened in folder; nullopt when cancelled.
    virtual std::optional<FolderChoice> ChooseFolder(const QString& folder) = 0;
    // Asks question with the buttons "Oui" and "Non"; true for "Oui".
    virtual bool AskYesNo(const QString& question) = 0;
    // Asks question with "Remplacer", "Tout remplacer", "Ignorer" and "Annuler"; closing the
    // box without a button is Cancel.
    virtual ReplaceAnswer AskReplace(const QString& question) = 0;
    virtual void ShowError(const QString& text) = 0;
};

enum class SaveScope { AllCaptures, SelectedCaptures };

// How a Save all ended: every capture written or skipped on request; cancelled by the user
// (folder chooser or "Annuler"); or ran to the end with some files not written.
enum class SaveAllResult { Completed, Cancelled, Failed };

class CaptureExport {
public:
    // Both dialogs start in startFolder (the user's documents folder).
    CaptureExport(CaptureStore& store, ExportPrompts& prompts, const QString& startFolder);

    // Writes the display pixels of capture index, at their current size, to path in format;
    // a failure says why. The record is not changed.
    Result<void> SaveCapture(ImageFormat format, const QString& path, int index) const;

    // One selected capture saved before is written again to its file in its format without a
    // question; one never saved goes through Save as; several go through Save all.
    void SaveScreen();
    // One selected capture: asks for a file and writes it; true when written. Several selected
    // go through Save all.
    bool SaveAs();
    SaveAllResult SaveAll(SaveScope scope);

private:
    bool SaveAsOne(int index);
    // Writes capture index and records the save; false, after telling the user, when it failed.
    bool SaveAndRecord(ImageFormat format, const QString& path, int index);

    CaptureStore& m_store;
    ExportPrompts& m_prompts;
    QString m_saveAsFolder;
    QString m_saveAllFolder;
};

// "Le fichier <name> existe déjà.\nVoulez-vous le remplacer ?"
QString ReplaceQuestion(const QString& fileName);

}  // namespace pebblecast::capture
