#include "vekComparatorAction.h"

#include "vekCMPCodeTable.h"

namespace
{
const vekCMPCodeRow kActions[] = {
    {vekComparatorAction::INVALID, "Invalid"}, {vekComparatorAction::NO_ACTION, "No Action"},
    {vekComparatorAction::START, "Start"},     {vekComparatorAction::END, "End"},
    {vekComparatorAction::LOAD, "Load"},       {vekComparatorAction::QUIT, "Quit"},
    {vekComparatorAction::RESET, "Reset"},     {vekComparatorAction::ALIGN, "Align"},
};
const vekCMPCodeRow kRecognised[] = {
    {vekComparatorAction::END, "End"},   {vekComparatorAction::START, "Start"}, {vekComparatorAction::RESET, "Reset"},
    {vekComparatorAction::LOAD, "Load"}, {vekComparatorAction::QUIT, "Quit"},   {vekComparatorAction::ALIGN, "Align"},
};
const vekCMPCodeTable kTable(kActions, sizeof kActions / sizeof kActions[0], kRecognised,
                             sizeof kRecognised / sizeof kRecognised[0]);
} // namespace

vekComparatorAction::vekComparatorAction() : vekComparatorAction(INVALID) {}

vekComparatorAction::vekComparatorAction(int value)
{
    SetValue(value);
}

vekComparatorAction::~vekComparatorAction() = default;

void vekComparatorAction::SetValue(int value)
{
    m_value = value;
    m_text = kTable.TextOf(value);
}

void vekComparatorAction::SetFromText(const vekString& text)
{
    m_text = text;
    m_value = kTable.ValueOf(text);
    if (m_value == INVALID)
        m_text = kTable.TextOf(INVALID);
}
