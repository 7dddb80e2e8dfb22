#pragma once
// What a comparator request asks to do: an action value with its display text.

#include "vekCMPCode.h"

class vekComparatorAction : public vekCMPCode<vekComparatorAction>
{
public:
    static constexpr int INVALID = 0;
    static constexpr int NO_ACTION = 1; // the idle action; never recognised as a text
    static constexpr int START = 2;
    static constexpr int END = 3;
    static constexpr int LOAD = 4;
    static constexpr int QUIT = 5;
    static constexpr int RESET = 6;
    static constexpr int ALIGN = 7; // acted on by the gauge comparator only

    // Invalid.
    vekComparatorAction();
    explicit vekComparatorAction(int value);
    vekComparatorAction(const vekComparatorAction& other) = default;
    vekComparatorAction& operator=(const vekComparatorAction& other) = default;
    using vekCMPCode<vekComparatorAction>::operator=;
    virtual ~vekComparatorAction();

    // Every value with its text; texts are recognised, ignoring case, in the order End,
    // Start, Reset, Load, Quit, Align.
    static const vekCMPCodeTable& Table();
};
