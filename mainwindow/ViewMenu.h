#pragma once
// The "Affichage" menu: the presentation mode (F11, left with Escape) and its choices (the
// face beside the display or the display alone, the strip of the last keys), and how every
// display draws its dots (apart, high contrast). The choices are remembered between runs in
// the program's settings, apart from the state file.
#include <QObject>

#include "display/LcdDotGrid.h"
#include "mainwindow/PresentationLayout.h"

class QAction;
class QMenu;

namespace pebblecast {

class ViewMenu : public QObject {
    Q_OBJECT
public:
    // Reads the remembered choices; the actions work as shortcuts once added to `window`.
    explicit ViewMenu(QWidget* window);

    void AddTo(QMenu& menu);
    // "Mode présentation", checked while the presentation shows.
    QAction& PresentationAction() { return *m_presentation; }
    // "Quitter le mode présentation", enabled only while the presentation shows.
    QAction& LeaveAction() { return *m_leave; }

    presentation::Choices Choices() const;
    LcdLook Look() const;

signals:
    void choicesChanged();
    void lookChanged();

private:
    QAction* AddChoice(const QString& text, const char* settingKey, bool byDefault);

    QAction* m_presentation;
    QAction* m_leave;
    QAction* m_withFace;
    QAction* m_displayAlone;
    QAction* m_keyStrip;
    QAction* m_separatedDots;
    QAction* m_highContrast;
};

}  // namespace pebblecast
