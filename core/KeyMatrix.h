#pragma once
// The key matrix. A held key joins a PORTB return pin to a PORTA drive pin; on every pass of
// the emulation thread the held keys copy their drive pin onto their return pin.
//
// Hand-over: the UI thread's presses, releases and PORTA pin changes go into a small inbox
// under a mutex and raise an atomic flag; the emulation thread looks at the flag on every pass
// and takes the mutex only when something arrived. The pressed-key list and the registers
// belong to the emulation thread (and to whoever drives the machine while it is stopped).
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/Registers.h"

namespace pebblecast::zr480 {

class SfrRam;

struct KeyPins {
    int firstIndex, firstBit, secondIndex, secondBit;
};

class KeyMatrix {
public:
    static constexpr int kCapacity = 64;

    void Initialise(SfrRam* sfr);
    void Clear();

    // UI thread.
    void PressKey(const KeyPins& pins);
    void ReleaseKey(const KeyPins& pins);
    // PORTA bit `bit` (0-7) is to be set (`high`) or cleared; a later change of the same bit
    // made before the thread takes them replaces this one.
    void SetPortPin(int bit, bool high);

    // The emulation thread's pass over the keypad: takes what the UI handed over, then, while
    // the key-application switch is on, applies the held keys.
    ZR480_HOT void Pass() {
        TakeHandOver();
        if (AppliesKeys()) ApplyKeys();
    }
    // Makes the pin changes, appends the presses and processes the releases that the UI
    // handed over. The stop state calls it after its wait, before it tests the wake condition.
    ZR480_HOT void TakeHandOver() {
        if (m_requested.load(std::memory_order_acquire)) TakeRequests();
    }
    void ApplyKeys();
    // Whether a pass applies held keys.
    bool AppliesKeys() const { return m_count != 0 && m_applySwitch; }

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
    SfrRam* m_sfr = nullptr;
    std::array<Entry, kCapacity> m_entries{};

    std::mutex m_inboxMutex;
    std::array<KeyPins, kCapacity> m_pressInbox{};
    int m_pressInboxCount = 0;
    // Every release is kept: a release lost would leave its key held for good.
    std::array<KeyPins, kCapacity> m_releaseInbox{};
    int m_releaseInboxCount = 0;
    uint8_t m_pinMask = 0;    // PORTA bits with a pending change
    uint8_t m_pinLevels = 0;  // their new levels
};

}  // namespace pebblecast::zr480
