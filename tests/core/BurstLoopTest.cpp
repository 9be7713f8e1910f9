// The burst loop against the one-pass loop it stands in for: the same programs, run through
// both on the same repeatable clock, must leave the machine in the same state, pass for pass.
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "core/KeyTable.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

// A host clock read the way a real one is (every few ticks, not advanced by the ticks), that
// still repeats exactly: every reading moves it on by 7 µs, so the 30 µs gate opens on every
// fifth poll.
class SteppingClock final : public HostClock {
public:
    explicit SteppingClock(int pollInterval) : m_pollInterval(pollInterval) {}

    int64_t NowNs() const override { return m_now += 7'000; }
    void WaitMs(int ms) override { m_now += int64_t{ms} * 1'000'000; }
    void Yield() override { m_now += 1'000; }
    int64_t TickNs() const override { return 0; }
    int GatePollInterval() const override { return m_pollInterval; }
    int64_t Peek() const { return m_now; }

private:
    int m_pollInterval;
    mutable int64_t m_now = 1'000'000'000;
};

// Everything a pass can change, as bytes.
std::vector<int64_t> Snapshot(Machine& machine, const SteppingClock& clock) {
    Cpu& cpu = machine.GetCpu();
    std::vector<uint8_t> bytes(kMainRegisterCount + kPage1RegisterCount + 256 +
                               kBankedBanks * kBankSize + kLcdPages * kLcdPageColumns);
    std::span<uint8_t> out(bytes);
    out = out.subspan(size_t(machine.SaveRegisters(out)));
    out = out.subspan(size_t(machine.SavePage1(out)));
    out = out.subspan(size_t(machine.SaveCommonRam(out)));
    for (int bank = 0; bank < kBankedBanks; ++bank)
        out = out.subspan(size_t(cpu.ReadRamBank(out.first(kBankSize), bank, 0)));
    for (int page = 0; page < kLcdPages; ++page) {
        cpu.Lcd().CopyPageOut(page, out.first<kLcdPageColumns>());
        out = out.subspan(kLcdPageColumns);
    }
    std::vector<int64_t> state(bytes.begin(), bytes.end());
    state.insert(state.end(),
                 {cpu.GetPC(), cpu.GetCpuState(), cpu.RepeatCounter(), cpu.RepeatAddress(),
                  cpu.InstructionCycles(), cpu.Keys().HeldCount(), clock.Peek()});
    for (int n = 0; n < 3; ++n)
        state.insert(state.end(), {cpu.GetTimer(n).Counter(), cpu.GetTimer(n).Overflow()});
    return state;
}

struct Scenario {
    const char* name;
    std::vector<uint16_t> program;
    int pollInterval;
    int passes;
    // Called on both machines before the pass numbered `pass` (0 before the first).
    std::function<void(Machine&, int pass)> between;
};

// Runs the scenario through RunBurst in bursts of random length and through RunPass one pass
// at a time, comparing the two machines after every burst.
void ExpectSameStates(const Scenario& s, unsigned seed) {
    SCOPED_TRACE(s.name);
    auto burstClock = std::make_unique<SteppingClock>(s.pollInterval);
    auto passClock = std::make_unique<SteppingClock>(s.pollInterval);
    const SteppingClock& burstTime = *burstClock;
    const SteppingClock& passTime = *passClock;
    Machine bursts(std::move(burstClock));
    Machine passes(std::move(passClock));
    for (Machine* machine : {&bursts, &passes}) {
        std::vector<uint16_t> image = s.program;
        machine->Boot(image);
        machine->SetRunFlag(true);
    }
    std::mt19937 random(seed);
    int done = 0;
    while (done < s.passes) {
        for (Machine* machine : {&bursts, &passes}) {
            if (s.between) s.between(*machine, done);
            // A pass in the stop state waits for the wake event.
            if (machine->GetCpuState() == kStop) machine->WakeCpu();
        }
        const int wanted = std::uniform_int_distribution(1, 300)(random);
        const Machine::BurstResult burst = bursts.RunBurst(uint64_t(wanted));
        ASSERT_GE(burst.passes, 1u);
        ASSERT_LE(burst.passes, uint64_t(wanted));
        for (uint64_t i = 0; i < burst.passes; ++i) {
            const bool last = i + 1 == burst.passes;
            ASSERT_EQ(passes.RunPass(), !(last && burst.stopped)) << "pass " << done + int(i);
        }
        done += int(burst.passes);
        const std::vector<int64_t> burstState = Snapshot(bursts, burstTime);
        const std::vector<int64_t> passState = Snapshot(passes, passTime);
        const auto [differs, _] = std::ranges::mismatch(burstState, passState);
        ASSERT_EQ(differs, burstState.end())
            << "after pass " << done << ", state item " << differs - burstState.begin();
        if (burst.stopped) return;
    }
}

// Random words over the first 128K words, every one a defined instruction other than HALT:
// register and port writes, pointer steps, timers, interrupts, slow and fast run, repeats,
// calls and returns all come up.
std::vector<uint16_t> RandomProgram(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint16_t> program(0x20000);
    constexpr uint16_t kSpecials[] = {Encode(Op::NOP),           Encode(Op::STSET),
                                      Encode(Op::LJMP, 0x10000), Encode(Op::LCALL),
                                      Encode(Op::RET),           Encode(Op::RETI)};
    for (uint16_t& word : program) {
        word = uint16_t(random());
        // The high bytes under which the low byte tells instructions apart.
        if (word >> 8 == Opcode(Op::NOP) >> 8 || word >> 8 == Opcode(Op::RET) >> 8)
            word = kSpecials[random() % 6];
    }
    return program;
}

// `words` at `address` in a program of NOPs.
void Place(std::vector<uint16_t>& program, int address, std::initializer_list<uint16_t> words) {
    if (program.size() < address + words.size())
        program.resize(address + words.size(), Encode(Op::NOP));
    std::copy(words.begin(), words.end(), program.begin() + address);
}

constexpr uint16_t kRestart = Encode(Op::JMP, 0x10);

// Timer 0 interrupts every few peripheral ticks; its handler flips between fast and slow run.
std::vector<uint16_t> TimerInterruptProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart, Encode(Op::NOP), Encode(Op::RETI)});
    Place(p, 8, {Encode(Op::BCLR, TMRIF, 0), Encode(Op::BTGL, SYSCTL, 0), Encode(Op::RETI)});
    Place(p, 0x10,
          {Encode(Op::LDI, 3), Encode(Op::STA, T0PRL), Encode(Op::LDI, 0x18),
           Encode(Op::STA, T0CTL), Encode(Op::BSET, SYSCTL, 2), Encode(Op::INCF, 0x40),
           Encode(Op::ADDA, 0x40), Encode(Op::STA, 0x41), Encode(Op::JMP, 0x15)});
    return p;
}

// HALT into the sleep state, woken by timer 1 after a few sleep ticks, again and again.
std::vector<uint16_t> SleepProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart});
    Place(p, 0x10,
          {Encode(Op::LDI, 0x13), Encode(Op::STA, SYSCTL), Encode(Op::LDI, 1),
           Encode(Op::STA, T1PR), Encode(Op::LDI, 0x88), Encode(Op::STA, T1CTL), Encode(Op::HALT),
           Encode(Op::INCF, 0x40), Encode(Op::BCLR, T1CTL, 3), Encode(Op::JMP, 0x14)});
    return p;
}

// HALT into the stop state with the wake line low and enabled, so that every wake event
// resumes it.
std::vector<uint16_t> StopProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart});
    Place(
        p, 0x10,
        {Encode(Op::LDI, 0xFE), Encode(Op::STA, PASEL), Encode(Op::LDI, 0), Encode(Op::STA, PORTA),
         Encode(Op::LDI, 1), Encode(Op::STA, PALVL), Encode(Op::STA, PAWAKE),
         Encode(Op::INCF, 0x40), Encode(Op::HALT), Encode(Op::JMP, 0x17)});
    return p;
}

// The key scan runs through every SCANCTL value with the display switching on and off, and
// shows PORTB on the display, while a key is pressed and released.
std::vector<uint16_t> KeyScanProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart, Encode(Op::NOP), Encode(Op::RETI)});
    Place(p, 0x10,
          {Encode(Op::LDI, 0xFF), Encode(Op::STA, PBLVL), Encode(Op::LDI, 0x21),
           Encode(Op::STA, LCDCTL), Encode(Op::LDA, PORTB), Encode(Op::STA, LCDDAT),
           Encode(Op::INCF, SCANCTL), Encode(Op::BTGL, LCDCTL, 5), Encode(Op::JMP, 0x14)});
    return p;
}

void PressAndRelease(Machine& machine, int pass) {
    const KeyPins p = PinsOfKey(FindKeyByCaption("8"));
    if (pass > 2000 && pass < 2300)
        machine.PressKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
    if (pass > 6000 && pass < 6300)
        machine.ReleaseKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
}

// Counts down from 200, then meets an undefined word.
std::vector<uint16_t> UndefinedEndProgram() {
    std::vector<uint16_t> p;
    Place(p, 0,
          {Encode(Op::LDI, 200), Encode(Op::STA, 0x40), Encode(Op::INCF, 0x41),
           Encode(Op::DJNZF, 0x40), 2, 0x0003});
    return p;
}

TEST(BurstLoopTest, RandomProgramsEndInTheSameStateAsOnePassAtATime) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Past two yields; with the real poll interval and with one that ends bursts often.
        ExpectSameStates({"random", RandomProgram(seed), seed % 2 ? 128 : 5, 32000, nullptr}, seed);
    }
}

TEST(BurstLoopTest, PowerStatesTimersKeysAndUndefinedWordsAsOnePassAtATime) {
    const Scenario scenarios[] = {
        {"timer interrupts, slow and fast run", TimerInterruptProgram(), 128, 40000, nullptr},
        {"timer interrupts, short polls", TimerInterruptProgram(), 3, 20000, nullptr},
        {"sleep and timer wake", SleepProgram(), 128, 20000, nullptr},
        {"stop and wake event", StopProgram(), 128, 3000, nullptr},
        {"key scan with a key held", KeyScanProgram(), 128, 20000, PressAndRelease},
        {"undefined word", UndefinedEndProgram(), 128, 1000, nullptr},
    };
    for (const Scenario& scenario : scenarios) ExpectSameStates(scenario, 7);
}

TEST(BurstLoopTest, UndefinedWordEndsTheBurstAtItsPass) {
    Machine machine(std::make_unique<SteppingClock>(128));
    std::vector<uint16_t> image = UndefinedEndProgram();
    machine.Boot(image);
    machine.SetRunFlag(true);
    const Machine::BurstResult burst = machine.RunBurst(100000);
    EXPECT_TRUE(burst.stopped);
    EXPECT_EQ(burst.passes, 2 + 2 * 200 + 1u);  // the undefined word's pass included
    EXPECT_EQ(burst.instructions, burst.passes - 1);
    EXPECT_EQ(machine.GetCpu().GetPC(), 5);
}

TEST(BurstLoopTest, StopRequestEndsABurst) {
    Machine machine(std::make_unique<SteppingClock>(128));
    std::vector<uint16_t> image = {Encode(Op::JMP, 0)};
    machine.Boot(image);
    machine.SetRunFlag(true);
    EXPECT_EQ(machine.RunBurst(50000).passes, 50000u);
    machine.Stop();
    const Machine::BurstResult burst = machine.RunBurst(50000);
    EXPECT_TRUE(burst.stopped);
    EXPECT_EQ(burst.passes, 1u);
}

}  // namespace
}  // namespace pebblecast::zr480::test
