#pragma once
// Switches the main window between its normal layout and the presentation: full screen on the
// monitor it is on, the menu bar hidden (every command stays on its shortcut and on the
// right-click menu of the presentation), and back to the geometry, maximised state and
// splitter it had before.
#include <QObject>
#include <QRect>

class QMainWindow;
class QStackedWidget;

namespace pebblecast {

class MainLayoutArea;
class PresentationView;
class ViewMenu;

class PresentationMode : public QObject {
    Q_OBJECT
public:
    PresentationMode(QMainWindow& window, QStackedWidget& pages, MainLayoutArea& normal,
                     PresentationView& view, ViewMenu& menu);

    bool IsActive() const { return m_active; }
    void Enter();
    void Leave();

signals:
    // The presentation shows now: its displays want the current LCD frame.
    void entered();

private:
    void ShowContextMenu(QPoint globalPosition);

    QMainWindow& m_window;
    QStackedWidget& m_pages;
    MainLayoutArea& m_normal;
    PresentationView& m_view;
    ViewMenu& m_menu;
    bool m_active = false;
    // What Leave puts back.
    QRect m_geometry;
    Qt::WindowStates m_windowState;
    int m_historyTop = 0;
};

}  // namespace pebblecast
