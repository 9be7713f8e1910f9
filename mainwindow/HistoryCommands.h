#pragma once
// The main window's commands around the key-press history: what a key click adds, the
// "Édition" menu (copy, copy as key-font text, select all, clear), and the two buttons of the
// panel. The hide button hides the view and itself; the clear button then reads "Afficher
// l'historique des touches" and shows them again, otherwise it clears the history.
#include <QAction>
#include <QImage>
#include <QObject>

#include <array>
#include <vector>

#include "core/KeyTable.h"
#include "core/Result.h"

class QMenu;

namespace pebblecast {

class MainLayoutArea;
class FacePictures;
class HistoryView;

class HistoryCommands : public QObject {
    Q_OBJECT
public:
    HistoryCommands(MainLayoutArea& client, FacePictures& faces, QWidget* window);

    // Adds the commands to the "Édition" menu; Ctrl+C and Ctrl+A come with them.
    void AddToMenu(QMenu& menu);
    QAction& CopyAction() { return *m_copy; }
    QAction& CopyAsKeyFontAction() { return *m_copyAsKeyFont; }
    QAction& SelectAllAction() { return *m_selectAll; }
    QAction& ClearAction() { return *m_clear; }

    // After a click on key `key`: its picture joins the history and the selection is cleared.
    // A failure when the key's picture cannot be loaded.
    Result<void> AddKey(int key);
    // When the history has entries: empties it and shows the face without a red key.
    void Clear();
    void Hide();
    void Show();
    bool IsHidden() const { return m_hidden; }
    // Back to the start: empty, shown, the face without a red key.
    void Reset();
    // Puts the selected entries on the clipboard as text in the key font (RTF and HTML), and as
    // their captions in plain text.
    void CopyAsKeyFont();
    // Puts the selected entries' pictures on the clipboard.
    void CopyPictures();
    // Drags the selected entries' pictures out of the view.
    void DragPictures();
    // The pictures of the selected entries, in list order: the key's picture with the count of
    // a run drawn in a circle at its bottom right.
    std::vector<QImage> SelectedPictures();

private:
    // The clear command's text, also the clear button's while the history shows.
    static QString ClearText();
    HistoryView& Viewer();
    // The 69 x 54 picture of a key in the history, loaded once; null when it cannot be loaded.
    const QImage& KeyPicture(int key);
    void ShowPlainFace();
    void SetClearButton(bool showsHistory);

    MainLayoutArea& m_client;
    FacePictures& m_faces;
    QWidget* m_window;
    QAction* m_copy;
    QAction* m_copyAsKeyFont;
    QAction* m_selectAll;
    QAction* m_clear;
    std::array<QImage, zr480::kKeyCount> m_keyPictures;
    bool m_hidden = false;
};

}  // namespace pebblecast
