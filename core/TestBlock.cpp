/*
 * Reads and writes the shared test block through atomic_ref: the command word as a little-endian
 * 32-bit value with acquire loads and release stores, and payload bytes one at a time with relaxed
 * order. PostRequest writes the payload before the command word, so a reader that sees the word
 * also sees the payload.
 */
#include "core/TestBlock.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstdlib>

namespace pebblecast::zr480 {

namespace {

// Lock-free is required because a lock would only exist in this process, not in the peer that maps
// the same memory.
static_assert(std::atomic_ref<uint32_t>::is_always_lock_free,
              "the command word is shared with another process");
static_assert(std::atomic_ref<uint8_t>::is_always_lock_free,
              "payload bytes are shared with another process");

constexpr const char* kDefaultChannelName = "/CommonMemoryBetweenUIandUA";

// The command word is stored little-endian whatever the host's byte order.
constexpr uint32_t LittleEndian(uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        return value;
    } else {
        // On a big-endian host this swaps bytes: 0x00001234 becomes 0x34120000, stored as 34 12 00
        // 00, the same bytes a little-endian host stores.
        return (value >> 24) | (value >> 8 & 0xFF00) | (value << 8 & 0xFF0000) | (value << 24);
    }
}

}  // namespace

std::string TestChannelName() {
    const char* name = std::getenv("PEBBLECAST_TEST_CHANNEL");
    // An unset or empty variable gives the default name.
    return name && *name ? name : kDefaultChannelName;
}

TestBlock::TestBlock(std::span<uint8_t, kTestBlockSize> bytes) : m_bytes(bytes.data()) {
    assert(reinterpret_cast<uintptr_t>(m_bytes) % alignof(uint32_t) == 0);
}

uint32_t TestBlock::Command() const {
    auto* word = reinterpret_cast<uint32_t*>(m_bytes);
    return LittleEndian(std::atomic_ref(*word).load(std::memory_order_acquire));
}

void TestBlock::SetCommand(uint32_t command) {
    auto* word = reinterpret_cast<uint32_t*>(m_bytes);
    std::atomic_ref(*word).store(LittleEndian(command), std::memory_order_release);
}

void TestBlock::Read(size_t offset, std::span<uint8_t> out) const {
    assert(offset + out.size() <= kTestBlockSize);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = std::atomic_ref(m_bytes[offset + i]).load(std::memory_order_relaxed);
}

void TestBlock::Write(size_t offset, std::span<const uint8_t> in) {
    assert(offset + in.size() <= kTestBlockSize);
    for (size_t i = 0; i < in.size(); ++i)
        std::atomic_ref(m_bytes[offset + i]).store(in[i], std::memory_order_relaxed);
}

void TestBlock::PostRequest(std::span<const uint8_t> request) {
    std::array<uint8_t, kTestPayloadSize> payload{};
    // A longer request is cut to kTestPayloadSize bytes, and the zeroed rest overwrites an earlier
    // request.
    std::copy_n(request.begin(), std::min(request.size(), payload.size()), payload.begin());
    Write(kTestPayloadOffset, payload);
    // This release store comes last so that the payload above is seen by whoever acquires the
    // word.
    SetCommand(kCommandRequest);
}

std::array<uint8_t, kTestPayloadSize> TestBlock::Payload() const {
    std::array<uint8_t, kTestPayloadSize> payload{};
    Read(kTestPayloadOffset, payload);
    return payload;
}

}  // namespace pebblecast::zr480
