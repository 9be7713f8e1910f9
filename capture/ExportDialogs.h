#pragma once
// The capture window's save dialogs and messages: the "Enregistrer sous" file dialog, the
// "Tout enregistrer" folder chooser with its image-type list, the replace questions and the
// error messages, all modal over the capture window.
#include <QStringList>

#include "capture/CaptureExport.h"

class QWidget;

namespace pebblecast::capture {

class ExportDialogs : public ExportPrompts {
public:
    // The file-type entries of the two dialogs, in format code order.
    static const QStringList kSaveAsTypes;
    static const QStringList kFolderTypes;

    explicit ExportDialogs(QWidget* parent) : m_parent(parent) {}

    std::optional<FileChoice> ChooseFile(const QString& folder, const QString& name) override;
    std::optional<FolderChoice> ChooseFolder(const QString& folder) override;
    bool AskYesNo(const QString& question) override;
    ReplaceAnswer AskReplace(const QString& question) override;
    void ShowError(const QString& text) override;

private:
    QWidget* m_parent;
};

}  // namespace pebblecast::capture
