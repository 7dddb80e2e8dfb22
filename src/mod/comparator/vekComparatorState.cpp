#include "vekComparatorState.h"

#include "vekCMPCodeTable.h"

namespace
{
const vekCMPCodeRow kStates[] = {
    {vekComparatorState::INVALID, "Invalid"},     {vekComparatorState::INACTIVE, "Inactive"},
    {vekComparatorState::MASTER, "Master"},       {vekComparatorState::CALIBRATE, "Calibrate"},
    {vekComparatorState::MEASURE, "Measure"},     {vekComparatorState::RESET, "Reset"},
};
const vekCMPCodeRow kRecognised[] = {
    {vekComparatorState::MEASURE, "Measure"},     {vekComparatorState::MASTER, "Master"},
    {vekComparatorState::RESET, "Reset"},         {vekComparatorState::CALIBRATE, "Calibrate"},
    {vekComparatorState::INACTIVE, "Inactive"},
};
const vekCMPCodeTable kTable(kStates, sizeof kStates / sizeof kStates[0], kRecognised,
                             sizeof kRecognised / sizeof kRecognised[0]);
} // namespace

vekComparatorState::vekComparatorState() : vekComparatorState(INVALID) {}

vekComparatorState::vekComparatorState(int value)
{
    SetValue(value);
}

vekComparatorState::~vekComparatorState() = default;

void vekComparatorState::SetValue(int value)
{
    m_value = value;
    m_text = kTable.TextOf(value);
}

void vekComparatorState::SetFromText(const vekString& text)
{
    m_text = text;
    m_value = kTable.ValueOf(text);
    if (m_value == INVALID)
        m_text = kTable.TextOf(INVALID);
}
