#pragma once
// Plays a lesson's key presses into the calculator through the keypad controller, exactly as
// mouse clicks on the face would (the key turns red and joins the history). "Lecture" presses
// one key every `pace` until the end, "Pause" stops after the key under way, "Touche
// suivante" presses one key and waits. The key to come is announced through cueChanged before
// it is pressed, so that the class can guess it. Presses go through the keypad controller's
// queue, so that a key pressed quickly after another waits for its release, as a click does.
#include <QObject>
#include <QTimer>

#include <vector>

namespace pebblecast {

class KeypadController;

class LessonPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinPaceMs = 250;
    static constexpr int kMaxPaceMs = 3000;
    static constexpr int kDefaultPaceMs = 1000;

    explicit LessonPlayer(KeypadController& keypad, QObject* parent = nullptr);

    // A new lesson, from its first key, paused.
    void Load(std::vector<int> keys);
    // Back to the first key, paused; the history and the calculator are the caller's.
    void Rewind();
    void Play();
    void Pause();
    // Presses the next key now, then waits (paused).
    void Next();
    void SetPaceMs(int ms);

    int PaceMs() const { return m_paceMs; }
    bool IsPlaying() const { return m_playing; }
    int Position() const { return m_position; }  // keys already pressed
    int Count() const { return int(m_keys.size()); }
    bool AtEnd() const { return m_position >= Count(); }
    // The key to come, or -1 at the end.
    int NextKey() const { return AtEnd() ? -1 : m_keys[size_t(m_position)]; }

signals:
    // The position, the key to come or the playing state changed.
    void changed();
    // The key to come, to show on the face before it is pressed; -1 for none.
    void cueChanged(int key);

private:
    void PressNext();
    void Announce();

    KeypadController& m_keypad;
    std::vector<int> m_keys;
    int m_position = 0;
    int m_paceMs = kDefaultPaceMs;
    bool m_playing = false;
    QTimer m_pace;
};

}  // namespace pebblecast
