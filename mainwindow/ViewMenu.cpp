/*
 * Builds the view actions, all owned by this object, which is itself parented to the window. They
 * are the presentation toggle and its leave action, four remembered check choices, and "Écran
 * seul", grouped with "Avec le clavier" so that exactly one of the two is checked. The four
 * choices read and write QSettings through AddChoice. Their toggles are relayed as choicesChanged
 * (face, strip) or lookChanged (dots, contrast). Choices and Look read the check states when
 * asked.
 */
#include "mainwindow/ViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

namespace pebblecast {

namespace {
constexpr const char* kWithFaceKey = "presentation/withFace";
constexpr const char* kKeyStripKey = "presentation/keyStrip";
constexpr const char* kSeparatedDotsKey = "display/separatedDots";
constexpr const char* kHighContrastKey = "display/highContrast";
}  // namespace

// AddChoice parents its action to `this`, which is usable here because the QObject base is already
// built. The members are set in the order the header declares them.
ViewMenu::ViewMenu(QWidget* window)
    : QObject(window),
      m_presentation(new QAction(tr("Mode présentation"), this)),
      m_leave(new QAction(tr("Quitter le mode présentation"), this)),
      m_withFace(AddChoice(tr("Avec le clavier"), kWithFaceKey, true)),
      m_displayAlone(new QAction(tr("Écran seul"), this)),
      m_keyStrip(AddChoice(tr("Touches affichées"), kKeyStripKey, true)),
      m_separatedDots(AddChoice(tr("Points séparés"), kSeparatedDotsKey, false)),
      m_highContrast(AddChoice(tr("Contraste élevé"), kHighContrastKey, false)) {
    m_presentation->setStatusTip(
        tr("Montre la calculatrice en plein écran, pour la projeter devant la classe"));
    m_leave->setStatusTip(tr("Revient à la fenêtre habituelle"));
    m_withFace->setStatusTip(tr("En présentation, montre le clavier à côté du grand écran"));
    m_displayAlone->setStatusTip(
        tr("En présentation, montre le grand écran seul, le plus grand "
           "possible"));
    m_keyStrip->setStatusTip(
        tr("En présentation, montre sous l'écran les dernières touches appuyées"));
    m_separatedDots->setStatusTip(tr("Sépare les points de l'écran par un fin espace clair"));
    m_highContrast->setStatusTip(
        tr("Dessine l'écran en noir sur blanc, plus lisible sur un projecteur pâle"));
    m_presentation->setCheckable(true);
    m_presentation->setShortcut(Qt::Key_F11);
    m_leave->setShortcut(Qt::Key_Escape);
    // Escape stays inert until the action is enabled, so it does nothing outside the presentation.
    m_leave->setEnabled(false);
    // "Avec le clavier" and "Écran seul" are the two sides of one choice.
    auto* faceOrNot = new QActionGroup(this);
    faceOrNot->addAction(m_withFace);
    faceOrNot->addAction(m_displayAlone);
    // setCheckable must come first: setChecked does nothing on an action that is not checkable.
    m_displayAlone->setCheckable(true);
    // "Écran seul" is not stored; it starts as the opposite of the remembered face choice.
    // Checking it unchecks "Avec le clavier" through the exclusive group, which saves false and
    // emits choicesChanged.
    m_displayAlone->setChecked(!m_withFace->isChecked());
    // On the window itself, F11 and Escape work without the menu being open.
    for (QAction* action : {m_presentation, m_leave}) window->addAction(action);

    for (QAction* action : {m_withFace, m_keyStrip})
        connect(action, &QAction::toggled, this, &ViewMenu::choicesChanged);
    for (QAction* action : {m_separatedDots, m_highContrast})
        connect(action, &QAction::toggled, this, &ViewMenu::lookChanged);
}

// A checkable action for a remembered choice: it starts as the settings say and writes them
// back whenever it changes.
QAction* ViewMenu::AddChoice(const QString& text, const char* settingKey, bool byDefault) {
    auto* action = new QAction(text, this);
    action->setCheckable(true);
    // With no stored value the default applies. For example, a first run gives
    // "display/separatedDots" false and "presentation/keyStrip" true.
    action->setChecked(QSettings().value(QLatin1String(settingKey), byDefault).toBool());
    // Only the pointer is captured; the keys are string literals, which live for the whole
    // program.
    connect(action, &QAction::toggled, this,
            [settingKey](bool on) { QSettings().setValue(QLatin1String(settingKey), on); });
    return action;
}

void ViewMenu::AddTo(QMenu& menu) {
    menu.addAction(m_presentation);
    menu.addAction(m_leave);
    menu.addSection(tr("En présentation"));
    menu.addAction(m_withFace);
    menu.addAction(m_displayAlone);
    menu.addAction(m_keyStrip);
    menu.addSection(tr("Points de l'écran"));
    menu.addAction(m_separatedDots);
    menu.addAction(m_highContrast);
}

presentation::Choices ViewMenu::Choices() const {
    // The values fill the struct in the order it declares its fields, so this order must match it.
    return {m_withFace->isChecked(), m_keyStrip->isChecked()};
}

LcdLook ViewMenu::Look() const {
    return {m_separatedDots->isChecked(), m_highContrast->isChecked()};
}

}  // namespace pebblecast
