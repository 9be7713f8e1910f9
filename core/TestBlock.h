#pragma once
// The 212-byte block a test driver shares with the program, and the two sides' accesses to it.
//
// Layout: bytes 0-3 the command word (little-endian), bytes 4-209 the payload, 210-211 unused.
// The command word is a 32-bit atomic with release stores and acquire loads, so whatever a
// side wrote to the payload before it stores a command word is seen by the side that loads
// that word. Payload bytes are single-byte relaxed atomics: a misbehaving peer that writes
// while we copy gives wrong bytes, never undefined behaviour.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pebblecast::zr480 {

inline constexpr size_t kTestBlockSize = 212;
inline constexpr size_t kTestPayloadOffset = 4;
inline constexpr size_t kTestPayloadSize = 206;  // bytes 4-209
inline constexpr size_t kTestSecondAreaOffset = 128;

inline constexpr uint32_t kCommandRequest = 0x1234;   // written by the driver
inline constexpr uint32_t kCommandAnswered = 0x4321;  // written by the program
inline constexpr uint32_t kCommandQuit = 0x88888888;  // written by the driver

// The name of the shared memory: "/CommonMemoryBetweenUIandUA", unless the environment
// variable PEBBLECAST_TEST_CHANNEL names another one (tests that run side by side use their
// own).
std::string TestChannelName();

// Storage for a block inside one process (tests), held as words so that the command word is
// a real 32-bit object, zero at first.
struct TestBlockBuffer {
    std::array<uint32_t, kTestBlockSize / 4> words{};
    std::span<uint8_t, kTestBlockSize> Bytes() {
        return std::span<uint8_t, kTestBlockSize>(reinterpret_cast<uint8_t*>(words.data()),
                                                  kTestBlockSize);
    }
};

// A view of a block; the memory must be 4-byte aligned and outlive the view.
class TestBlock {
public:
    explicit TestBlock(std::span<uint8_t, kTestBlockSize> bytes);
    explicit TestBlock(TestBlockBuffer& buffer) : TestBlock(buffer.Bytes()) {}

    uint32_t Command() const;
    void SetCommand(uint32_t command);

    // Copies block bytes [offset, offset + out.size()) out, or `in` to them.
    void Read(size_t offset, std::span<uint8_t> out) const;
    void Write(size_t offset, std::span<const uint8_t> in);

    // The driver's side: writes `request` to the payload (the rest of the payload zero), then
    // the request command word. `request` holds at most kTestPayloadSize bytes.
    void PostRequest(std::span<const uint8_t> request);
    // The payload of the answer (bytes 4-209).
    std::array<uint8_t, kTestPayloadSize> Payload() const;

private:
    uint8_t* m_bytes;
};

}  // namespace pebblecast::zr480
