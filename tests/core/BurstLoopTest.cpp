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
    constexpr uint16_t kSpecials[] = {0x0000, 0x0001, 0x0021, 0x0030, 0x2BFE, 0x2BFF};
    for (uint16_t& word : program) {
        word = uint16_t(random());
        if (word >> 8 == 0x00 || word >> 8 == 0x2B) word = kSpecials[random() % 6];
    }
    return program;
}

// `words` at `address` in a program of NOPs.
void Place(std::vector<uint16_t>& program, int address, std::initializer_list<uint16_t> words) {
    if (program.size() < address + words.size()) program.resize(address + words.size(), kNop);
    std::copy(words.begin(), words.end(), program.begin() + address);
}

constexpr uint16_t kRestart = PageJump(0x10);
constexpr uint16_t Clear(int f, int b) {
    return Op(0x68 | b, f);
}
constexpr uint16_t Invert(int f, int b) {
    return Op(0x78 | b, f);
}
constexpr uint16_t AddToA(int f) {
    return Op(0x10, f);
}

// Timer 0 interrupts every few peripheral ticks; its handler flips between fast and slow run.
std::vector<uint16_t> TimerInterruptProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart, kNop, kReturnFromInterrupt});
    Place(p, 8, {Clear(TMRIF, 0), Invert(SYSCTL, 0), kReturnFromInterrupt});
    Place(p, 0x10,
          {LoadA(3), StoreA(T0PRL), LoadA(0x18), StoreA(T0CTL), SetBitF(SYSCTL, 2),
           IncrementF(0x40), AddToA(0x40), StoreA(0x41), PageJump(0x15)});
    return p;
}

// HALT into the sleep state, woken by timer 1 after a few sleep ticks, again and again.
std::vector<uint16_t> SleepProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart});
    Place(p, 0x10,
          {LoadA(0x13), StoreA(SYSCTL), LoadA(1), StoreA(T1PR), LoadA(0x88), StoreA(T1CTL), kHalt,
           IncrementF(0x40), Clear(T1CTL, 3), PageJump(0x14)});
    return p;
}

// HALT into the stop state with the wake line low and enabled, so that every wake event
// resumes it.
std::vector<uint16_t> StopProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart});
    Place(p, 0x10,
          {LoadA(0xFE), StoreA(PASEL), LoadA(0), StoreA(PORTA), LoadA(1), StoreA(PALVL),
           StoreA(PAWAKE), IncrementF(0x40), kHalt, PageJump(0x17)});
    return p;
}

// The key scan runs through every SCANCTL value with the display switching on and off, and
// shows PORTB on the display, while a key is pressed and released.
std::vector<uint16_t> KeyScanProgram() {
    std::vector<uint16_t> p;
    Place(p, 0, {kRestart, kNop, kReturnFromInterrupt});
    Place(p, 0x10,
          {LoadA(0xFF), StoreA(PBLVL), LoadA(0x21), StoreA(LCDCTL), LoadFromF(PORTB),
           StoreA(LCDDAT), IncrementF(SCANCTL), Invert(LCDCTL, 5), PageJump(0x14)});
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
    Place(p, 0, {LoadA(200), StoreA(0x40), IncrementF(0x41), Op(0x51, 0x40), 2, 0x0003});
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
    std::vector<uint16_t> image = {PageJump(0)};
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
