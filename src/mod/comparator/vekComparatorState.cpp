/*
 * Keeps the six comparator states with their display texts, and a second list that fixes the order
 * in which texts are matched; Table() joins both into one shared table.
 */
#include "vekComparatorState.h"

namespace
{
const vekCMPCodeRow kStates[] = {
    {vekComparatorState::INVALID, "Invalid"}, {vekComparatorState::INACTIVE, "Inactive"},
    {vekComparatorState::MASTER, "Master"},   {vekComparatorState::CALIBRATE, "Calibrate"},
    {vekComparatorState::MEASURE, "Measure"}, {vekComparatorState::RESET, "Reset"},
};
// Invalid has no row here, and the order is deliberate: keep it when adding a state.
const vekCMPCodeRow kComparatorStateRecognised[] = {
    {vekComparatorState::MEASURE, "Measure"}, {vekComparatorState::MASTER, "Master"},
    {vekComparatorState::RESET, "Reset"},     {vekComparatorState::CALIBRATE, "Calibrate"},
    {vekComparatorState::INACTIVE, "Inactive"},
};
} // namespace

const vekCMPCodeTable& vekComparatorState::Table()
{
    // Built on the first call; the row counts, 6 and 5, follow the arrays.
    static const vekCMPCodeTable table(kStates, sizeof kStates / sizeof kStates[0], kComparatorStateRecognised,
                                       sizeof kComparatorStateRecognised / sizeof kComparatorStateRecognised[0]);
    return table;
}

vekComparatorState::vekComparatorState() : vekCMPCode(INVALID) {}

vekComparatorState::vekComparatorState(int value) : vekCMPCode(value) {}

vekComparatorState::~vekComparatorState() = default;
