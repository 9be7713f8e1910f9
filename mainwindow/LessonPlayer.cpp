/*
 * Steps through a vector of key codes using a position index. While playing, each QTimer timeout
 * calls PressNext, and Next calls it once after pausing. Each press goes to the keypad controller,
 * moves the position on, stops the timer at the end and announces the new cue.
 */
#include "mainwindow/LessonPlayer.h"

#include <algorithm>

#include "mainwindow/KeypadController.h"

namespace pebblecast {

LessonPlayer::LessonPlayer(KeypadController& keypad, QObject* parent)
    : QObject(parent), m_keypad(keypad) {
    m_pace.setInterval(m_paceMs);
    connect(&m_pace, &QTimer::timeout, this, &LessonPlayer::PressNext);
}

void LessonPlayer::Load(std::vector<int> keys) {
    m_keys = std::move(keys);
    Rewind();
}

void LessonPlayer::Rewind() {
    m_position = 0;
    Pause();
    Announce();
}

void LessonPlayer::Play() {
    if (AtEnd()) return;
    m_playing = true;
    m_pace.start();
    emit changed();
}

void LessonPlayer::Pause() {
    m_playing = false;
    m_pace.stop();
    emit changed();
}

void LessonPlayer::Next() {
    if (m_playing) Pause();
    PressNext();
}

void LessonPlayer::SetPaceMs(int ms) {
    // Out-of-range paces are clamped, for example 5000 becomes 3000 and 100 becomes 250.
    m_paceMs = std::clamp(ms, kMinPaceMs, kMaxPaceMs);
    m_pace.setInterval(m_paceMs);
}

void LessonPlayer::PressNext() {
    if (AtEnd()) return;
    m_keypad.Click(m_keys[size_t(m_position)]);
    ++m_position;
    if (AtEnd()) {
        m_playing = false;
        m_pace.stop();
    }
    Announce();
}

void LessonPlayer::Announce() {
    emit cueChanged(NextKey());
    emit changed();
}

}  // namespace pebblecast
