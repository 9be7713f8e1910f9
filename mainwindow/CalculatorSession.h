#pragma once
// The window's handle on the emulated calculator: it owns the machine controller and the
// firmware words, boots and starts the machine, and hands the widgets plain values (an LCD
// frame, the power state). Nothing here runs on the emulation thread.
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/LcdFrame.h"
#include "core/Machine.h"
#include "core/MachineState.h"
#include "core/Result.h"

namespace pebblecast {

class CalculatorSession {
public:
    CalculatorSession();
    ~CalculatorSession();
    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    // Reads the firmware image and boots the machine with it. On failure the machine is left
    // unstarted and the message (for the user) says what went wrong.
    Result<void> LoadFirmware(const QString& path);
    bool HasFirmware() const { return !m_words.empty(); }

    void Start();
    // Starts the calculator again from its firmware, as after power-up: registers, RAM and
    // display back to their reset values.
    void Restart();
    // Starts the calculator again from the machine part of a state file, as start-up does
    // when a state file is there.
    void RestartFrom(std::span<const uint8_t, zr480::kStateFileSize> state);
    // Stops the emulation thread and waits for it to end.
    void Stop();
    bool IsRunning() const { return m_started && m_machine->IsThreadAlive(); }

    bool IsSwitchedOff() const;
    zr480::LcdFrame Frame() const;
    zr480::Machine& GetMachine() { return *m_machine; }

private:
    // Stops the machine and loads the firmware again, as after power-up, without starting.
    void Reload();

    std::unique_ptr<zr480::Machine> m_machine;  // large: kept on the heap
    std::vector<uint16_t> m_words;
    bool m_started = false;
};

}  // namespace pebblecast
