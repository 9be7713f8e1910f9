#pragma once
// The key matrix. A held key joins a PORTB return pin to a PORTA drive pin; on every pass of
// the emulation thread the held keys copy their drive pin onto their return pin.
//
// Hand-over: the UI thread's presses and releases go into a small inbox under a mutex and
// raise an atomic flag; the emulation thread looks at the flag on every pass and takes the
// mutex only when something arrived. The pressed-key list itself belongs to the emulation
// thread (and to whoever drives the machine while it is stopped).
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "Registers.h"

namespace zr480 {

class CSFRRam;

struct KeyPins {
    int firstIndex, firstBit, secondIndex, secondBit;
};

class CKeyStatus {
public:
    static constexpr int kCapacity = 64;

    virtual ~CKeyStatus() = default;

    void Initialise(CSFRRam* sfr);
    void Clear();

    // UI thread.
    void PressKey(const KeyPins& pins);
    void ReleaseKey(const KeyPins& pins);

    // The emulation thread's pass over the keypad: takes what the UI handed over (processing a
    // pending release), then, while the key-application switch is on, applies the held keys.
    ZR480_HOT void Pass() {
        if (m_requested.load(std::memory_order_acquire)) TakeRequests();
        if (m_count != 0 && m_applySwitch) ApplyKeys();
    }
    void ApplyKeys();

    int HeldCount() const { return m_count; }

private:
    struct Entry {
        int firstCode, secondCode;  // pins packed as register index x 256 + bit
        bool applied;
    };
    static int Code(int index, int bit) { return index * 256 + bit; }
    void TakeRequests();
    void Append(const KeyPins& pins);
    void ProcessRelease(const KeyPins& pins);

    // What every pass looks at comes first, together.
    std::atomic<bool> m_requested{false};
    bool m_applySwitch = false;
    int m_count = 0;
    CSFRRam* m_sfr = nullptr;
    std::array<Entry, kCapacity> m_entries{};

    std::mutex m_inboxMutex;
    std::array<KeyPins, kCapacity> m_pressInbox{};
    int m_pressInboxCount = 0;
    KeyPins m_releaseSlot{};
    bool m_releasePending = false;
};

}  // namespace zr480
