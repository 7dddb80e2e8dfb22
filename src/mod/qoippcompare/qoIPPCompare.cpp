// The nine entry points of the comparator plug-in, each a call of the plug-in layer.

#include "vekComparatorPlugIn.h"
#include "vekzolPluginAPI.h"

VEKZOL_PLUGIN_EXPORT void Init(void)
{
    vekComparatorPlugIn::Init();
}

VEKZOL_PLUGIN_EXPORT void Destroy(void)
{
    vekComparatorPlugIn::Destroy();
}

VEKZOL_PLUGIN_EXPORT int Command(int tag, const char* text)
{
    return vekComparatorPlugIn::Command(tag, text);
}

VEKZOL_PLUGIN_EXPORT int Response(int tag, const char* text)
{
    return vekComparatorPlugIn::Response(tag, text);
}

VEKZOL_PLUGIN_EXPORT const char* GetResponse(int tag)
{
    return vekComparatorPlugIn::GetResponse(tag);
}

// The tag is ignored, and without a comparator the answer is null, which ends the program's
// asking.
VEKZOL_PLUGIN_EXPORT const char* GetUserMessage(int)
{
    return vekComparatorPlugIn::GetUserMessage();
}

// Commands need no waiting: Command answers within its call, and its translation never yields
// vekzolPLUGIN_PENDING.
VEKZOL_PLUGIN_EXPORT bool ReadyResponse(int)
{
    return true;
}

VEKZOL_PLUGIN_EXPORT bool ReportTo(const char* folder)
{
    return vekComparatorPlugIn::ReportTo(folder);
}

// Notices -1, -2 and -4 take effect; Notice ignores other values, -3 and -5 included.
VEKZOL_PLUGIN_EXPORT void Error(int value)
{
    vekComparatorPlugIn::Notice(value);
}
