/*
 * Table-driven check of the Alu's binary and decimal add and subtract. Each case runs one
 * operation on a fresh Alu and compares the result byte and, through the `checked` mask, only the
 * flags that the case pins down.
 */
#include <gtest/gtest.h>

#include "core/Alu.h"

namespace pebblecast::zr480 {
namespace {

enum class Op { Add, Sub, DecimalAdd, DecimalSub };

struct AluCase {
    Op op;
    // Add and DecimalAdd add carry, while Sub and DecimalSub take it as a borrow: 0x05 − 0x05 with
    // 1 gives 0xFF, and 0x50 − 0x25 with 1 gives 0x24.
    int x, y, carry;
    int result;
    uint8_t flags;  // expected values of the flags in `checked`
    uint8_t checked;
};

// Cases checked against kAll fix the value of every flag.
constexpr uint8_t kAll = Alu::kAllFlags;

class AluTable : public testing::TestWithParam<AluCase> {};

TEST_P(AluTable, ResultAndFlags) {
    const AluCase& c = GetParam();
    Alu alu;
    switch (c.op) {
        case Op::Add: alu.Add(c.x, c.y, c.carry); break;
        case Op::Sub: alu.Sub(c.x, c.y, c.carry); break;
        case Op::DecimalAdd: alu.DecimalAdd(c.x, c.y, c.carry); break;
        case Op::DecimalSub: alu.DecimalSub(c.x, c.y, c.carry); break;
    }
    EXPECT_EQ(alu.Result(), c.result);
    // Masking both sides lets a case leave a flag unspecified; Sub 0x80 − 0x01, for example,
    // checks only three flags.
    EXPECT_EQ(alu.Flags() & c.checked, c.flags & c.checked);
}

// The decimal cases treat each nibble as a digit: 0x45 + 0x38 gives 0x83, 0x99 + 0x01 wraps to
// 0x00, and 0x00 − 0x01 wraps to 0x99.
INSTANTIATE_TEST_SUITE_P(
    Cases, AluTable,
    testing::Values(
        // Signed sum 128 overflows but counts as positive.
        AluCase{Op::Add, 0x7F, 0x01, 0, 0x80, DC | OV | GE, kAll},
        AluCase{Op::Add, 0xFF, 0x01, 0, 0x00, CY | DC | Z | LE | GE, kAll},
        AluCase{Op::Add, 0x10, 0x20, 1, 0x31, GE, kAll},
        AluCase{Op::Add, 0x0F, 0x00, 1, 0x10, DC | GE, kAll},  // the carry-in reaches bit 4
        AluCase{Op::Add, 0x80, 0x80, 0, 0x00, CY | Z | OV | LE, kAll},
        AluCase{Op::Sub, 0x05, 0x05, 0, 0x00, CY | DC | Z | LE | GE, kAll},
        AluCase{Op::Sub, 0x00, 0x01, 0, 0xFF, LE, CY | Z | LE | GE},
        AluCase{Op::Sub, 0x80, 0x01, 0, 0x7F, OV | LE, OV | LE | GE},
        // With a borrow, equal operands give -1: no carry, no overflow, less-or-equal.
        AluCase{Op::Sub, 0x05, 0x05, 1, 0xFF, LE, CY | OV | LE | GE},
        AluCase{Op::Sub, 0x30, 0x10, 1, 0x1F, CY, CY | Z},
        AluCase{Op::DecimalAdd, 0x45, 0x38, 0, 0x83, DC, CY | DC | Z},
        AluCase{Op::DecimalAdd, 0x99, 0x01, 0, 0x00, CY | DC | Z, CY | DC | Z},
        AluCase{Op::DecimalAdd, 0x19, 0x19, 1, 0x39, DC, CY | DC | Z},
        AluCase{Op::DecimalSub, 0x25, 0x13, 0, 0x12, CY, CY | Z},
        AluCase{Op::DecimalSub, 0x10, 0x01, 0, 0x09, CY, CY | DC | Z},
        AluCase{Op::DecimalSub, 0x00, 0x01, 0, 0x99, 0, CY | Z},
        AluCase{Op::DecimalSub, 0x50, 0x25, 1, 0x24, CY, CY | Z}));

}  // namespace
}  // namespace pebblecast::zr480
