#include "core/KeyTable.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class KeypadTest : public MachineFixture {
protected:
    void SetUp() override {
        Load({});
        Sfr().Write(PBSEL, 0xFF);
        Sfr().Write(PBLVL, 0xFF);
        Sfr().Write(PASEL, 0x00);
        Sfr().Write(PORTA, 0xF7);  // the firmware drives line 3 low
    }
    void Press(int key) {
        const KeyPins p = PinsOfKey(key);
        machine.PressKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
    }
    void Release(int key) {
        const KeyPins p = PinsOfKey(key);
        machine.ReleaseKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
    }
    const int eight = FindKeyByCaption("8");
};

TEST_F(KeypadTest, HeldKeyCopiesItsDriveLineUntilReleased) {
    Press(eight);
    Run(1);
    EXPECT_EQ(Sfr().Read(PORTB), 0xF7);
    Release(eight);
    Run(1);
    EXPECT_EQ(Sfr().Read(PORTB), 0xFF);
    EXPECT_EQ(GetCpu().Keys().HeldCount(), 0);
}

TEST_F(KeypadTest, PressedTwiceReleasedOnceKeepsDriving) {
    Press(eight);
    Press(eight);
    Run(1);
    Release(eight);
    Run(2);
    EXPECT_EQ(GetCpu().Keys().HeldCount(), 1);
    EXPECT_EQ(Sfr().Read(PORTB), 0xF7);
}

// Two clicks closer together than one pass of the thread (a sleep tick lasts 20 ms): both
// releases arrive before the thread looks, and neither key may stay held.
TEST_F(KeypadTest, ReleasesHandedOverTogetherAllTakeEffect) {
    const int nine = FindKeyByCaption("9");
    Press(eight);
    Press(nine);
    Run(1);
    Release(eight);
    Release(nine);
    Run(1);
    EXPECT_EQ(GetCpu().Keys().HeldCount(), 0);
    EXPECT_EQ(Sfr().Read(PORTB), 0xFF);
}

TEST_F(KeypadTest, ReleasingAKeyThatIsNotHeldChangesNothing) {
    Press(eight);
    Run(1);
    Release(FindKeyByCaption("9"));
    Run(1);
    EXPECT_EQ(GetCpu().Keys().HeldCount(), 1);
    EXPECT_EQ(Sfr().Read(PORTB), 0xF7);
}

TEST_F(KeypadTest, KeyHasNoEffectOnAnOutputPin) {
    Sfr().Write(PBSEL, 0xF7);  // return line 3 driven by the firmware
    Sfr().Write(PORTB, 0xFF);
    Press(eight);
    Run(2);
    EXPECT_EQ(Sfr().Read(PORTB), 0xFF);
    Sfr().Write(PORTB, 0x00);  // bit 3 shows the latch, the inputs their level
    Release(eight);            // never took effect: PORTB is left alone
    Run(1);
    EXPECT_EQ(Sfr().Read(PORTB), 0xF7);
}

TEST_F(KeypadTest, NoKeyTakesEffectWithPageOneSelected) {
    Sfr().Write(SYSCTL, 0x90);
    Press(eight);
    Run(1);
    EXPECT_EQ(Sfr().RawRead(PORTB), 0xFF);
}

TEST_F(KeypadTest, FirmwareWriteToPortBRestoresTheLevelUntilTheNextPass) {
    Press(eight);
    Run(1);
    GetCpu().WriteData(PORTB, 0x00);
    EXPECT_EQ(Sfr().Read(PORTB), 0xFF);
    Run(1);
    EXPECT_EQ(Sfr().Read(PORTB), 0xF7);
}

TEST_F(KeypadTest, HandedOverPinChangesKeepTheFirmwaresPortWrites) {
    KeyMatrix& keys = GetCpu().Keys();
    keys.SetPortPin(0, true);
    keys.SetPortPin(3, true);
    keys.SetPortPin(0, false);  // a later change of the same pin replaces the earlier one
    EXPECT_EQ(Sfr().RawRead(PORTA), 0xF7);  // nothing changes before the pass
    Sfr().RawWrite(PORTA, 0x71);            // the firmware drives other lines meanwhile
    keys.Pass();
    EXPECT_EQ(Sfr().RawRead(PORTA), 0x78);
    keys.Pass();  // taken once
    EXPECT_EQ(Sfr().RawRead(PORTA), 0x78);
}

}  // namespace
}  // namespace pebblecast::zr480::test
