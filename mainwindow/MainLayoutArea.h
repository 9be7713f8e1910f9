#pragma once
// The main window's client area: the toolbar row, the calculator face on the left with the
// face display and the invisible key buttons over it, and the right-hand panel with the large
// display above the key-press history. It scales the face with its height, fits the large
// display to its room and lets the user drag the splitter at the history's top edge.
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <array>
#include <optional>

#include "core/KeyTable.h"
#include "mainwindow/MainLayout.h"

namespace pebblecast {

class LcdView;
class FacePictures;
class HistoryView;
class KeyButton;

class MainLayoutArea : public QWidget {
    Q_OBJECT
public:
    MainLayoutArea(FacePictures& faces, QWidget* parent);

    QToolBar& ToolBar() { return *m_toolBar; }
    LcdView& FaceDisplay() { return *m_faceDisplay; }
    LcdView& LargeDisplay() { return *m_largeDisplay; }
    HistoryView& History() { return *m_history; }
    KeyButton& KeyButtonAt(int key) { return *m_keys[size_t(key)]; }
    QPushButton& HideButton() { return *m_hideButton; }
    QPushButton& ClearButton() { return *m_clearButton; }

    double FaceScale() const { return m_scale; }
    int HistoryTop() const;
    // Moves the history's top edge by `delta` pixels (its bottom stays), and the large display
    // with it, as a splitter drag does.
    void MoveSplitter(int delta);
    // Puts the history's top edge at `top`, as the splitter would; a window not yet laid out
    // takes it at its first layout.
    void SetHistoryTop(int top);
    // Redraws the face after the face pictures changed (a key was highlighted).
    void RepaintFace();

signals:
    void keyDown(int key);
    // The user pressed on one of the displays and moved: its picture is to be dragged out.
    void displayDragRequested(LcdView* display);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Relayout();
    void PlaceFace();
    void PlacePanel();
    bool OverSplitter(QPoint point) const;
    QRect FaceRect() const;
    void RenderFaceAtCurrentSize();

    FacePictures& m_faces;
    QToolBar* m_toolBar;
    LcdView* m_faceDisplay;
    LcdView* m_largeDisplay;
    HistoryView* m_history;
    QPushButton* m_hideButton;
    QPushButton* m_clearButton;
    std::array<KeyButton*, zr480::kKeyCount> m_keys{};

    double m_scale = 1.0;
    main_layout::Panel m_panel;
    int m_separatorTop = 0;
    // The face is rendered again shortly after the size stops changing; meanwhile the last
    // render is drawn stretched.
    QTimer m_faceRenderDelay;

    // The display a left-button press landed on, until the mouse moves far enough to drag its
    // picture or the button is released.
    LcdView* m_pressedDisplay = nullptr;
    QPoint m_displayPressPoint;

    // Splitter drag: the history top when it started and the outline's current top.
    std::optional<int> m_dragStartTop;
    int m_outlineTop = 0;
};

}  // namespace pebblecast
