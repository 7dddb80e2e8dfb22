// The nine entry points of the converter plug-in. Its settings live from Init to the
// unloading of the library; Destroy ends the script's runs, within their bound, and forgets
// what they learnt of the machine: the library may stay loaded (a script's code keeps it), and
// an Init after a Destroy starts as a freshly loaded plug-in does.

#include "vekMillConverter.h"
#include "vekzolPluginAPI.h"

namespace {

vekMillConverter& Converter()
{
    static vekMillConverter converter;
    return converter;
}

} // namespace

VEKZOL_PLUGIN_EXPORT void Init(void)
{
    Converter().ReadSettings();
}

VEKZOL_PLUGIN_EXPORT void Destroy(void)
{
    Converter().Release();
}

VEKZOL_PLUGIN_EXPORT int Command(int tag, const char* text)
{
    return Converter().Command(tag, text);
}

VEKZOL_PLUGIN_EXPORT int Response(int tag, const char* text)
{
    return Converter().Response(tag, text);
}

VEKZOL_PLUGIN_EXPORT const char* GetResponse(int tag)
{
    return Converter().GetResponse(tag);
}

VEKZOL_PLUGIN_EXPORT const char* GetUserMessage(int tag)
{
    return Converter().GetUserMessage(tag);
}

// False while a line is converted (its script, or the END blocks of the line before, still
// run): the program offers the line again once this is true.
VEKZOL_PLUGIN_EXPORT bool ReadyResponse(int tag)
{
    return Converter().IsReady();
}

VEKZOL_PLUGIN_EXPORT bool ReportTo(const char* folder)
{
    return false;
}

VEKZOL_PLUGIN_EXPORT void Error(int value)
{
    if (value == vekzolNOTICE_COMMAND_DROPPED)
        Converter().Forget();
    else if (value == vekzolNOTICE_COMMANDS_ABORTED || value == vekzolNOTICE_MACHINE_STOPPED)
        Converter().CommandsAborted();
    else if (value == vekzolNOTICE_SESSION_ENDED || value == vekzolNOTICE_LINK_ENDED)
        Converter().SessionEnded();
}
