/*
 * Builds the "Leçon" tool window around a LessonPlayer. The buttons call the player's Play, Pause
 * and Next directly, and the pace spin box feeds SetPaceMs. Each changed signal from the player
 * reruns Update, which redraws the progress text and enables or disables the buttons. Page Down
 * and Right arrow reach Next in two ways: through keyPressEvent when the panel itself has the
 * keys, and through the event filter when the pace box or its editor does. Restarting and hiding
 * are only signalled outward, so the calculator and the history stay with whoever listens.
 */
#include "mainwindow/LessonPanel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "core/KeyTable.h"
#include "mainwindow/LessonPlayer.h"

namespace pebblecast {

// Qt::Tool with the main window as parent makes the panel a tool window that belongs to that
// window.
LessonPanel::LessonPanel(LessonPlayer& player, QWidget* window)
    : QWidget(window, Qt::Tool),
      m_player(player),
      m_name(new QLabel(this)),
      m_progress(new QLabel(this)),
      m_play(new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), tr("Lecture"), this)),
      m_pause(new QPushButton(style()->standardIcon(QStyle::SP_MediaPause), tr("Pause"), this)),
      m_next(new QPushButton(style()->standardIcon(QStyle::SP_MediaSkipForward),
                             tr("Touche suivante"), this)),
      m_restart(new QPushButton(style()->standardIcon(QStyle::SP_MediaSkipBackward),
                                tr("Recommencer"), this)),
      m_pace(new QDoubleSpinBox(this)) {
    setWindowTitle(tr("Leçon"));
    m_next->setToolTip(
        tr("Appuie sur la touche suivante, puis attend (Page suivante ou flèche "
           "droite)"));
    m_restart->setToolTip(
        tr("Éteint et rallume la calculatrice, efface l'historique et revient à la première "
           "touche"));
    // The box shows seconds and the player counts milliseconds, so the player's limits are divided
    // by 1000, giving 0.25 to 3 seconds.
    m_pace->setRange(LessonPlayer::kMinPaceMs / 1000.0, LessonPlayer::kMaxPaceMs / 1000.0);
    m_pace->setSingleStep(0.25);
    m_pace->setDecimals(2);
    m_pace->setSuffix(tr(" s par touche"));
    // The value is set before valueChanged is connected below, so showing the player's current
    // pace does not call SetPaceMs back.
    m_pace->setValue(player.PaceMs() / 1000.0);
    // The buttons leave the keyboard to the window, so that a remote's keys reach it; the pace
    // takes it only when clicked, and even then a remote's keys play the next key rather than
    // change the pace.
    for (QWidget* widget : {static_cast<QWidget*>(m_play), static_cast<QWidget*>(m_pause),
                            static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_restart)})
        widget->setFocusPolicy(Qt::NoFocus);
    m_pace->setFocusPolicy(Qt::ClickFocus);
    // The filter goes on the spin box and, when findChild finds one, on its inner line edit as
    // well. The line edit is what receives key presses while the box is being edited.
    m_pace->installEventFilter(this);
    if (auto* edit = m_pace->findChild<QLineEdit*>()) edit->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_name, 0, 0, 1, 4);
    grid->addWidget(m_progress, 1, 0, 1, 4);
    grid->addWidget(m_play, 2, 0);
    grid->addWidget(m_pause, 2, 1);
    grid->addWidget(m_next, 2, 2);
    grid->addWidget(m_restart, 2, 3);
    grid->addWidget(new QLabel(tr("Cadence :"), this), 3, 0);
    grid->addWidget(m_pace, 3, 1, 1, 3);

    connect(m_play, &QPushButton::clicked, &player, &LessonPlayer::Play);
    connect(m_pause, &QPushButton::clicked, &player, &LessonPlayer::Pause);
    connect(m_next, &QPushButton::clicked, &player, &LessonPlayer::Next);
    connect(m_restart, &QPushButton::clicked, this, &LessonPanel::restartRequested);
    // Seconds are rounded to the nearest millisecond, for example 1.25 becomes 1250.5 and then
    // 1250. SetPaceMs clamps the result to the player's range.
    connect(m_pace, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double seconds) { m_player.SetPaceMs(int(seconds * 1000 + 0.5)); });
    connect(&player, &LessonPlayer::changed, this, &LessonPanel::Update);
    // One first call makes the labels and buttons match a player that may already hold a lesson or
    // be playing.
    Update();
}

void LessonPanel::SetLessonName(const QString& name) {
    m_name->setText(tr("Séquence : %1").arg(name));
}

bool LessonPanel::IsNextKey(int key) {
    return key == Qt::Key_PageDown || key == Qt::Key_Right;
}

bool LessonPanel::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the key, so Right arrow moves neither the editor's cursor nor the
    // pace. Every other event goes on to the base filter.
    if (event->type() == QEvent::KeyPress && IsNextKey(static_cast<QKeyEvent*>(event)->key())) {
        m_player.Next();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LessonPanel::keyPressEvent(QKeyEvent* event) {
    if (IsNextKey(event->key())) {
        m_player.Next();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LessonPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The signal is sent after the base handling, whatever hid the window.
    emit hidden();
}

void LessonPanel::Update() {
    // NextKey is -1 at the end, which picks the "(fin)" text and keeps -1 from indexing the key
    // table. For example, position 3 of 5 with a key still to come reads "Touches jouées : 3 sur 5
    // ; suivante :" followed by that key's caption.
    const int next = m_player.NextKey();
    m_progress->setText(
        next < 0
            ? tr("Touches jouées : %1 sur %2 (fin)").arg(m_player.Position()).arg(m_player.Count())
            : tr("Touches jouées : %1 sur %2 ; suivante : %3")
                  .arg(m_player.Position())
                  .arg(m_player.Count())
                  .arg(QString::fromLatin1(zr480::kKeyTable[size_t(next)].caption)));
    // Play is enabled only while paused with keys left. Next stays enabled during playback because
    // the player's Next pauses before pressing.
    m_play->setEnabled(!m_player.IsPlaying() && !m_player.AtEnd());
    m_pause->setEnabled(m_player.IsPlaying());
    m_next->setEnabled(!m_player.AtEnd());
}

}  // namespace pebblecast
