/*
 * Looks commands up in the VEK_IPP_COMMANDS table, by bit or by name. FindFirst serves both the
 * naming of a mask and the test for a nameable one, so HasNamedCommand is true exactly when
 * GetCommandName found a table entry.
 */
#include "vekIPPRxUtils.h"

#include "vekIPPRxMasks.h"


namespace {

const vekIPPCommandName* FindFirst(const vekMask& mask)
{
    for (const vekIPPCommandName& command : VEK_IPP_COMMANDS)
    {
        if (mask.IsSet(command.bit))
            return &command;
    }
    return nullptr;
}

} // namespace

vekString vekIPPRxUtils::GetCommandName(const vekMask& mask, bool upperCase)
{
    const vekIPPCommandName* command = FindFirst(mask);
    vekString name(command != nullptr ? command->name : "Error");
    if (upperCase)
        name.Capitalise();
    return name;
}

vekMask vekIPPRxUtils::GetCommandMask(const char* name)
{
    vekMask mask(VEK_IPP_MASK_NONE);
    const vekString wanted(name);
    for (const vekIPPCommandName& command : VEK_IPP_COMMANDS)
    {
        if (wanted == command.name)
        {
            mask.SetBit(command.bit);
            // At most one bit is set, even if the name occurred twice.
            break;
        }
    }
    return mask;
}

bool vekIPPRxUtils::HasNamedCommand(const vekMask& mask)
{
    return FindFirst(mask) != nullptr;
}
