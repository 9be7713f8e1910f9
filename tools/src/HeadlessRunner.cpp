/*
 * Steps the machine on a virtual clock, feeding it key clicks at scheduled virtual times. The
 * constructor boots the image and keeps a raw pointer to the clock it hands to the machine. Clicks
 * become press actions in m_actions, kept sorted by time. Applying a press schedules its own
 * release a hold time later. Run alternates between applying due actions, checking limits and
 * running one pass. In the stop state it jumps the clock to the next action instead.
 * m_wakeSignalled carries a press's wake signal from Apply to the next pass in Run.
 */
#include "tools/src/HeadlessRunner.h"

#include <algorithm>

#include "core/Registers.h"
#include "tools/src/Disassembler.h"
#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {
constexpr int64_t kNsPerMs = 1'000'000;
}

const char* RunEndName(RunEnd end) {
    switch (end) {
        case RunEnd::Steps: return "steps";
        case RunEnd::Time: return "time";
        case RunEnd::Stop: return "stop";
        case RunEnd::Undefined: return "undefined";
    }
    return "?";
}

HeadlessRunner::HeadlessRunner(std::span<const uint16_t> image, int64_t tickNs) {
    auto clock = std::make_unique<VirtualClock>(tickNs);
    // The pointer is taken before ownership moves into the machine and stays valid as long as
    // m_machine lives.
    m_clock = clock.get();
    m_machine = std::make_unique<Machine>(std::move(clock));
    std::vector<uint16_t> words(image.begin(), image.end());  // Boot fixes up its input
    m_machine->Boot(words);
    m_machine->SetRunFlag(true);
}

void HeadlessRunner::RestoreState(std::span<const uint8_t, kStateFileSize> file) {
    RestoreMachineState(*m_machine, file);
}

void HeadlessRunner::ScheduleClicks(std::span<const KeyClick> clicks) {
    for (const KeyClick& click : clicks)
        Schedule(
            {VirtualClock::kStartNs + int64_t(click.atMs * kNsPerMs), click.key, std::nullopt});
}

void HeadlessRunner::Schedule(const KeyAction& action) {
    // upper_bound places the action after all actions at the same time, so equal-time actions run
    // in the order they were scheduled.
    auto after = std::ranges::upper_bound(m_actions, action.atNs, {}, &KeyAction::atNs);
    m_actions.insert(after, action);
}

double HeadlessRunner::ElapsedMs() const {
    return double(m_clock->NowNs() - VirtualClock::kStartNs) / kNsPerMs;
}

void HeadlessRunner::ApplyDueActions() {
    // This is a loop because applying a press can schedule a release; with holdMs 0 the release is
    // due at once and is applied in the same call.
    while (!m_actions.empty() && m_actions.front().atNs <= m_clock->NowNs()) {
        // The action is copied before pop_front, which would otherwise leave the reference
        // dangling.
        const KeyAction action = m_actions.front();
        m_actions.pop_front();
        Apply(action);
    }
}

// The key button's click, as the window sends it: the press half now, the release half after
// the hold time on the virtual clock.
void HeadlessRunner::Apply(const KeyAction& action) {
    if (action.release) {
        EndKeyClick(*m_machine, *action.release);
        return;
    }
    const std::optional<KeyRelease> release = BeginKeyClick(*m_machine, action.key);
    if (!release) return;
    if (release->raisePowerLine) m_wakeSignalled = true;  // the wake sequence signalled
    Schedule({m_clock->NowNs() + int64_t{release->holdMs} * kNsPerMs, action.key, release});
}

RunResult HeadlessRunner::Run(const RunLimits& limits,
                              const std::function<void(const std::string&)>& trace) {
    RunResult result;
    // With no time limit, INT64_MAX makes the time check below never end the run.
    const int64_t untilNs =
        limits.untilMs ? VirtualClock::kStartNs + int64_t(*limits.untilMs * kNsPerMs) : INT64_MAX;
    for (;;) {
        ApplyDueActions();
        // Limits are checked after due actions and before the pass. `steps` counts every pass,
        // including passes that run no instruction.
        if (limits.steps && result.steps >= *limits.steps) {
            result.end = RunEnd::Steps;
            return result;
        }
        if (m_clock->NowNs() >= untilNs) {
            result.end = RunEnd::Time;
            return result;
        }
        // In the stop state a pass blocks until WakeCpu; only a key event can end it, so move
        // the clock on to the next one, or end the run when none is left.
        if (m_machine->GetCpuState() == kStop && !m_wakeSignalled) {
            // When the next key event lies beyond the time limit, the run ends as Stop, and the
            // clock is not moved to the limit.
            if (m_actions.empty() || m_actions.front().atNs > untilNs) {
                result.end = RunEnd::Stop;
                return result;
            }
            // The clock jumps straight to the next action, which the next iteration applies.
            m_clock->AdvanceNs(m_actions.front().atNs - m_clock->NowNs());
            continue;
        }
        const int stateBefore = m_machine->GetCpuState();
        const int pc = m_machine->GetCpu().GetPC();
        // The flag is cleared before the pass, so a later stop-state pass blocks on key events
        // again.
        if (stateBefore == kStop) m_wakeSignalled = false;  // this pass consumes the wake event
        const bool ok = m_machine->RunPass();
        ++result.steps;
        // The pc is read before the pass and the trace is written after it, so the line shows the
        // instruction just run together with the ACC and STATUS it left.
        const bool executed = stateBefore == kFastRun || stateBefore == kSlowRun;
        if (trace && executed) trace(TraceLine(pc));
        if (!ok) {
            result.end = RunEnd::Undefined;
            return result;
        }
    }
}

std::string HeadlessRunner::TraceLine(int pc) const {
    const Cpu& cpu = m_machine->GetCpu();
    const DisassembledInstruction instruction =
        Disassemble(uint32_t(pc), cpu.FetchWord(uint32_t(pc)), cpu.FetchWord(uint32_t(pc) + 1));
    // The disassembly is padded to 48 columns so the register values line up.
    return PadRight(FormatDisassemblyLine(instruction), 48) +
           "  ACC=" + HexDigits(uint64_t(cpu.Sfr().RawRead(ACC)), 2) +
           " STATUS=" + HexDigits(uint64_t(cpu.Sfr().RawRead(STATUS)), 2);
}

}  // namespace pebblecast::zr480::tools
