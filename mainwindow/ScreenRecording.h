#pragma once
// "Enregistrer une animation de l'écran…" and "Arrêter l'animation": the screen recorded as an
// animated GIF (capture/LcdAnimation.h). The window hands every refreshed frame to Record;
// a recording that reaches its limits stops by itself and says so. The file is written
// through a temporary file renamed into place, so that a failed write leaves no half file,
// and a failure is told in a message box. With the key strip, each frame also shows the last
// keys pressed under the LCD, drawn as the presentation's strip draws them, and a key press
// alone makes a new frame. The zoom and the strip choice are remembered for the next time.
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

class HistoryView;

// The strip of `history`'s last keys for a recording at `zoom`, on white, as pixel words.
capture::LcdAnimation::StripPicture KeyStripPixels(const HistoryView& history, int zoom);

class ScreenRecording : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultZoom = 2;

    ScreenRecording(QWidget& window, const HistoryView& history,
                    std::function<zr480::LcdFrame()> currentFrame);

    void AddToMenu(QMenu& menu);
    QAction& StartAction() { return *m_start; }
    QAction& StopAction() { return *m_stop; }

    // Starts recording to `path` (a GIF) at `zoom` (1-5), from the frame shown now, with the
    // strip of the last keys under the LCD when `withKeys`.
    void Start(const QString& path, int zoom, bool withKeys = false);
    bool IsRecording() const { return m_animation != nullptr; }
    // A refreshed frame; does nothing when not recording.
    void Record(const zr480::LcdFrame& frame) {
        if (m_animation && !m_animation->Add(frame, m_clock.elapsed(), m_strip)) StopFull();
    }
    // Ends the recording and writes the file; a failure says why.
    Result<void> Stop();

signals:
    // The recording ended by itself at its limits (the file is written or a failure shown).
    void stoppedAtLimit();

private:
    void AskStart();
    // Draws the strip of the history as it is now, and records the frame with it.
    void NoteKeys();
    void StopFull();
    void UpdateActions();

    QWidget& m_window;
    const HistoryView& m_history;
    std::function<zr480::LcdFrame()> m_currentFrame;
    QAction* m_start;
    QAction* m_stop;
    std::unique_ptr<capture::LcdAnimation> m_animation;
    QElapsedTimer m_clock;
    capture::LcdAnimation::StripPicture m_strip;
    QString m_path;
    int m_zoom = kDefaultZoom;
};

}  // namespace pebblecast
