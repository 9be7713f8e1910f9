#include "core/KeyMatrix.h"

#include "core/Registers.h"
#include "core/SfrRam.h"

namespace pebblecast::zr480 {

void KeyMatrix::Initialise(SfrRam* sfr) {
    m_sfr = sfr;
    m_applySwitch = true;
    std::lock_guard lock(m_inboxMutex);
    m_releaseInboxCount = 0;
    m_pressInboxCount = 0;
    m_pinMask = 0;
    m_requested.store(false);
    m_count = 0;
}

void KeyMatrix::Clear() {
    std::lock_guard lock(m_inboxMutex);
    m_pressInboxCount = 0;
    m_count = 0;
}

void KeyMatrix::PressKey(const KeyPins& pins) {
    std::lock_guard lock(m_inboxMutex);
    // A full inbox means keys are being pressed far faster than anyone clicks; drop the press.
    if (m_pressInboxCount < kCapacity) m_pressInbox[m_pressInboxCount++] = pins;
    m_requested.store(true, std::memory_order_release);
}

void KeyMatrix::ReleaseKey(const KeyPins& pins) {
    std::lock_guard lock(m_inboxMutex);
    // A full inbox holds as many releases as there can be held keys, and each release ends one.
    if (m_releaseInboxCount < kCapacity) m_releaseInbox[m_releaseInboxCount++] = pins;
    m_requested.store(true, std::memory_order_release);
}

void KeyMatrix::SetPortPin(int bit, bool high) {
    const auto mask = uint8_t(1 << bit);
    std::lock_guard lock(m_inboxMutex);
    m_pinMask |= mask;
    m_pinLevels = high ? m_pinLevels | mask : m_pinLevels & ~mask;
    m_requested.store(true, std::memory_order_release);
}

void KeyMatrix::TakeRequests() {
    std::lock_guard lock(m_inboxMutex);
    m_requested.store(false, std::memory_order_relaxed);
    if (m_pinMask != 0) {
        const int porta = m_sfr->RawRead(PORTA);
        m_sfr->RawWrite(PORTA, (porta & ~m_pinMask) | (m_pinLevels & m_pinMask));
        m_pinMask = 0;
    }
    // Presses come first, so that each release finds the press it ends even when both arrived
    // between two passes.
    for (int i = 0; i < m_pressInboxCount; ++i) Append(m_pressInbox[i]);
    m_pressInboxCount = 0;
    for (int i = 0; i < m_releaseInboxCount; ++i) ProcessRelease(m_releaseInbox[i]);
    m_releaseInboxCount = 0;
}

void KeyMatrix::Append(const KeyPins& pins) {
    if (m_count == kCapacity) return;
    m_entries[m_count++] = {Code(pins.firstIndex, pins.firstBit),
                            Code(pins.secondIndex, pins.secondBit), false};
}

void KeyMatrix::ProcessRelease(const KeyPins& pins) {
    const int first = Code(pins.firstIndex, pins.firstBit);
    const int second = Code(pins.secondIndex, pins.secondBit);
    for (int i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        if (e.firstCode != first || e.secondCode != second) continue;
        if (e.applied) {
            // The return pin falls back to its input level; the drive pin is left alone.
            const int bit = e.firstCode & 0xFF;
            m_sfr->RawBitWrite(e.firstCode >> 8, bit, Bit(m_sfr->RawRead(PBLVL), bit));
        }
        for (int j = i + 1; j < m_count; ++j) m_entries[j - 1] = m_entries[j];
        --m_count;
        return;
    }
}

void KeyMatrix::ApplyKeys() {
    if (m_count == 0) return;  // nothing held: the pass would change nothing
    m_sfr->SetKeyApplication(true);
    for (int i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        const int returnBit = e.firstCode & 0xFF;
        if (m_sfr->Page1Selected() || !Bit(m_sfr->RawRead(PBSEL), returnBit)) continue;
        e.applied = true;
        const int drive = Bit(m_sfr->Read(e.secondCode >> 8), e.secondCode & 0xFF);
        // Rewrites PORTB through the port formula, then forces the return bit.
        m_sfr->SetBit(e.firstCode >> 8, returnBit, drive);
    }
    m_sfr->SetKeyApplication(false);
}

}  // namespace pebblecast::zr480
