#pragma once
// Shared by the export tests: capture images, a scripted stand-in for the save dialogs, and an
// independent GIF reader (giflib's decoder).
#include <QImage>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

#include "capture/CaptureExport.h"
#include "capture/PixelWord.h"

namespace pebblecast::capture {

// A capture-size image in a few colours inside a black frame, as the LCD window gives it.
std::vector<PixelWord> ColouredCapture(int seed = 0);

// What giflib's decoder reads from a GIF file: its size and its pixels as pixel words.
struct DecodedGif {
    ImageSize size;
    std::vector<PixelWord> pixels;
    bool ok = false;
};
DecodedGif ReadGif(const QString& path);

// Pixel words of a Qt image (any format), for comparing with what was written.
std::vector<PixelWord> PixelsOf(const QImage& image);

// Answers the dialogs from queues and records what was asked and shown.
class ScriptedPrompts : public ExportPrompts {
public:
    std::deque<std::optional<FileChoice>> files;
    std::deque<std::optional<FolderChoice>> folders;
    std::deque<bool> yesNo;
    std::deque<ReplaceAnswer> replace;
    QStringList asked;     // every question, in order
    QStringList errors;    // every error message, in order
    QStringList openedIn;  // the folder each dialog opened in

    std::optional<FileChoice> ChooseFile(const QString& folder, const QString& name) override;
    std::optional<FolderChoice> ChooseFolder(const QString& folder) override;
    bool AskYesNo(const QString& question) override;
    ReplaceAnswer AskReplace(const QString& question) override;
    void ShowError(const QString& text) override;

    QString initialName;  // the name the last file dialog was filled with
};

}  // namespace pebblecast::capture
