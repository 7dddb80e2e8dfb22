#pragma once
// What kind of run a comparator request names: a state value with its display text.

#include "vekCMPCode.h"

class vekComparatorState : public vekCMPCode<vekComparatorState>
{
public:
    static constexpr int INVALID = 0;
    static constexpr int INACTIVE = 1;
    static constexpr int MASTER = 2;
    static constexpr int CALIBRATE = 3;
    static constexpr int MEASURE = 4;
    static constexpr int RESET = 5;

    // Invalid.
    vekComparatorState();
    explicit vekComparatorState(int value);
    vekComparatorState(const vekComparatorState& other) = default;
    vekComparatorState& operator=(const vekComparatorState& other) = default;
    using vekCMPCode<vekComparatorState>::operator=;
    virtual ~vekComparatorState();

    // Every value with its text; texts are recognised, ignoring case, in the order Measure,
    // Master, Reset, Calibrate, Inactive ("Invalid" gives Invalid).
    static const vekCMPCodeTable& Table();
};
