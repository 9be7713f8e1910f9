#pragma once
// The capture window "Capture d'écran": the grid of screen captures with its menus, toolbar and
// position counter. It adds captures taken by the main window, zooms, selects, deletes and
// saves them, and lives until the program ends: closing it only hides it.
#include <QMainWindow>

#include <span>

#include "capture/CaptureExport.h"
#include "capture/ExportDialogs.h"

class QAction;
class QLabel;

namespace pebblecast {

class CaptureGridView;

class CaptureWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kMinimumSize{400, 480};

    // mainWindow (may be null) is disabled while a save runs; the help page is looked for
    // under startupFolder; the save dialogs start in saveFolder.
    CaptureWindow(QWidget* mainWindow, const QString& startupFolder, const QString& saveFolder);
    ~CaptureWindow() override;

    // Adds a capture-size image as the next capture and shows its position; false when the
    // window already holds the most captures it can.
    bool AddCapture(std::span<const capture::PixelWord> pixels);
    bool HasUnsavedCaptures() const;
    // Saves every capture into a folder the user chooses (the exit question's "Oui").
    capture::SaveAllResult SaveAllCaptures();

    CaptureGridView& View() { return *m_view; }
    QString CounterText() const;

signals:
    // Copy (menu, toolbar or Ctrl+C) with captures selected: the selection goes to the clipboard.
    void copyRequested();
    // The selection is being dragged out of the grid.
    void dragRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildCommands();
    void HandleKey(const QKeyEvent& key);
    void UpdateCommands();
    void UpdateCounter(int index);
    void Delete();
    void Next();
    void Previous();
    void Copy();
    void ZoomIn();
    void ZoomOut();
    // Runs a save command with the main window disabled, then shows the new captions.
    template <class Save>
    auto RunSave(Save save);

    QWidget* m_mainWindow;
    QString m_startupFolder;
    CaptureGridView* m_view;
    QLabel* m_counter;
    capture::ExportDialogs m_dialogs;
    capture::CaptureExport m_export;

    QAction* m_saveScreen = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_saveAll = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
};

}  // namespace pebblecast
