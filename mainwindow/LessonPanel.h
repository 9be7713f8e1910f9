#pragma once
// The "Leçon" tool window: the loaded lesson's name and progress, "Lecture", "Pause",
// "Touche suivante", "Recommencer" and the pace. Page Down and Right arrow, what presentation
// remotes send, do "Touche suivante" here as in the main window while this window is open.
#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace pebblecast {

class LessonPlayer;

class LessonPanel : public QWidget {
    Q_OBJECT
public:
    LessonPanel(LessonPlayer& player, QWidget* window);

    void SetLessonName(const QString& name);
    // Whether `key` (a Qt::Key) is one of the keys that do "Touche suivante".
    static bool IsNextKey(int key);

    QPushButton& PlayButton() { return *m_play; }
    QPushButton& PauseButton() { return *m_pause; }
    QPushButton& NextButton() { return *m_next; }
    QPushButton& RestartButton() { return *m_restart; }
    QDoubleSpinBox& Pace() { return *m_pace; }

signals:
    void restartRequested();
    // The window was closed or hidden: the replay pauses and the face shows no cue.
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Update();

    LessonPlayer& m_player;
    QLabel* m_name;
    QLabel* m_progress;
    QPushButton* m_play;
    QPushButton* m_pause;
    QPushButton* m_next;
    QPushButton* m_restart;
    QDoubleSpinBox* m_pace;
};

}  // namespace pebblecast
