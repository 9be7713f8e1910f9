#pragma once
// The ZR480 has no watchdog: the unit exists in the CPU but never acts.
namespace zr480 {

class CWDT {
public:
    virtual ~CWDT() = default;
};

}  // namespace zr480
