/*
 * Switches the window into and out of the presentation. The constructor ties the View menu's
 * presentation and leave actions, and the view's right-click, to Enter and Leave, and keeps the
 * view's choices in step with the menu. Enter saves the geometry, window state and history
 * splitter, hides the bars, shows the presentation page and goes full screen, and Leave puts each
 * back. The m_active flag makes both calls do nothing when repeated, which matters because each
 * sets the checkable action, and its toggled signal calls straight back into them.
 */
#include "mainwindow/PresentationMode.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>

#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/PresentationView.h"
#include "mainwindow/ViewMenu.h"

namespace pebblecast {

PresentationMode::PresentationMode(QMainWindow& window, QStackedWidget& pages,
                                   MainLayoutArea& normal, PresentationView& view, ViewMenu& menu)
    : QObject(&window),
      m_window(window),
      m_pages(pages),
      m_normal(normal),
      m_view(view),
      m_menu(menu) {
    connect(&menu.PresentationAction(), &QAction::toggled, this,
            [this](bool on) { on ? Enter() : Leave(); });
    connect(&menu.LeaveAction(), &QAction::triggered, this, &PresentationMode::Leave);
    connect(&view, &PresentationView::contextMenuRequested, this,
            &PresentationMode::ShowContextMenu);
    view.SetChoices(menu.Choices());
    connect(&menu, &ViewMenu::choicesChanged, this,
            [this] { m_view.SetChoices(m_menu.Choices()); });
}

void PresentationMode::Enter() {
    if (m_active) return;
    // Set before setChecked below, so the toggled signal it raises finds the mode already active
    // and returns at once.
    m_active = true;
    m_geometry = m_window.geometry();
    m_windowState = m_window.windowState();
    m_historyTop = m_normal.HistoryTop();
    // With the menu bar hidden, its commands' shortcuts answer only through the window.
    for (QAction* menu : m_window.menuBar()->actions()) {
        if (!menu->menu()) continue;
        for (QAction* command : menu->menu()->actions())
            if (!command->isSeparator()) m_window.addAction(command);
    }
    m_window.menuBar()->hide();
    m_window.statusBar()->hide();
    m_pages.setCurrentWidget(&m_view);
    m_window.showFullScreen();
    m_menu.PresentationAction().setChecked(true);
    m_menu.LeaveAction().setEnabled(true);
    emit entered();
}

void PresentationMode::Leave() {
    if (!m_active) return;
    m_active = false;
    m_pages.setCurrentWidget(&m_normal);
    m_window.menuBar()->show();
    m_window.statusBar()->show();
    // A window that was maximised goes back maximised; otherwise it leaves full screen first and
    // then gets the saved geometry back.
    if (m_windowState & Qt::WindowMaximized) {
        m_window.showMaximized();
    } else {
        m_window.showNormal();
        m_window.setGeometry(m_geometry);
    }
    // Restored only after the normal page is current again, to the value Enter saved.
    m_normal.SetHistoryTop(m_historyTop);
    m_menu.PresentationAction().setChecked(false);
    m_menu.LeaveAction().setEnabled(false);
}

void PresentationMode::ShowContextMenu(QPoint globalPosition) {
    QMenu menu(&m_window);
    menu.addAction(&m_menu.LeaveAction());
    menu.addSeparator();
    // The menu bar's menus, as submenus.
    menu.addActions(m_window.menuBar()->actions());
    menu.exec(globalPosition);
}

}  // namespace pebblecast
