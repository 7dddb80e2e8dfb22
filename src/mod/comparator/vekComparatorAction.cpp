/*
 * Supplies the value and text rows behind the action type: one list names each value, a shorter
 * one holds the texts that are recognised.
 */
#include "vekComparatorAction.h"

namespace
{
const vekCMPCodeRow kActions[] = {
    {vekComparatorAction::INVALID, "Invalid"}, {vekComparatorAction::NO_ACTION, "No Action"},
    {vekComparatorAction::START, "Start"},     {vekComparatorAction::END, "End"},
    {vekComparatorAction::LOAD, "Load"},       {vekComparatorAction::QUIT, "Quit"},
    {vekComparatorAction::RESET, "Reset"},     {vekComparatorAction::ALIGN, "Align"},
};
// Invalid and No Action are left out, so neither text is recognised; the row order is the order of
// recognition.
const vekCMPCodeRow kRecognised[] = {
    {vekComparatorAction::END, "End"},   {vekComparatorAction::START, "Start"}, {vekComparatorAction::RESET, "Reset"},
    {vekComparatorAction::LOAD, "Load"}, {vekComparatorAction::QUIT, "Quit"},   {vekComparatorAction::ALIGN, "Align"},
};
} // namespace

const vekCMPCodeTable& vekComparatorAction::Table()
{
    // Built on the first call and then shared; the row counts follow from sizeof, so a new row
    // needs no count changed.
    static const vekCMPCodeTable table(kActions, sizeof kActions / sizeof kActions[0], kRecognised,
                                       sizeof kRecognised / sizeof kRecognised[0]);
    return table;
}

vekComparatorAction::vekComparatorAction() : vekCMPCode(INVALID) {}

vekComparatorAction::vekComparatorAction(int value) : vekCMPCode(value) {}

vekComparatorAction::~vekComparatorAction() = default;
