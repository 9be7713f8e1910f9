#pragma once
// "Enregistrer une animation de l'écran…" and "Arrêter l'animation": the screen recorded as an
// animated GIF (capture/LcdAnimation.h). The window hands every refreshed frame to Record;
// a recording that reaches its limits stops by itself and says so. The file is written
// through a temporary file renamed into place, so that a failed write leaves no half file,
// and a failure is told in a message box.
#include <QAction>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

#include "capture/LcdAnimation.h"
#include "core/Result.h"

class QMenu;
class QWidget;

namespace pebblecast {

class ScreenRecording : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultZoom = 2;

    ScreenRecording(QWidget& window, std::function<zr480::LcdFrame()> currentFrame);

    void AddToMenu(QMenu& menu);
    QAction& StartAction() { return *m_start; }
    QAction& StopAction() { return *m_stop; }

    // Starts recording to `path` (a GIF) at `zoom` (1-5), from the frame shown now.
    void Start(const QString& path, int zoom);
    bool IsRecording() const { return m_animation != nullptr; }
    // A refreshed frame; does nothing when not recording.
    void Record(const zr480::LcdFrame& frame) {
        if (m_animation && !m_animation->Add(frame, m_clock.elapsed())) StopFull();
    }
    // Ends the recording and writes the file; a failure says why.
    Result<void> Stop();

signals:
    // The recording ended by itself at its limits (the file is written or a failure shown).
    void stoppedAtLimit();

private:
    void AskStart();
    void StopFull();
    void UpdateActions();

    QWidget& m_window;
    std::function<zr480::LcdFrame()> m_currentFrame;
    QAction* m_start;
    QAction* m_stop;
    std::unique_ptr<capture::LcdAnimation> m_animation;
    QElapsedTimer m_clock;
    QString m_path;
    int m_zoom = kDefaultZoom;
};

}  // namespace pebblecast
