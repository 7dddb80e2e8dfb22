#include "vekComparatorPlugIn.h"

#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekGageComparator.h"
#include "vekOemInfo.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekzolPluginAPI.h"

void vekComparatorPlugIn::Init()
{
    vekOemInfo::UseProgramConfiguration();
    if (vekXMLErrorRep::GetReporter() == nullptr)
        vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
    if (vekConfig().ReadSectionBool("Comparator", "GageMode", false))
        vekGageComparator::CreateInstance();
    else
        vekComparator::CreateInstance();
    vekComparator* comparator = vekComparator::GetInstance();
    comparator->Init();
    comparator->SetConfineMasterNames(true);
}

void vekComparatorPlugIn::Destroy()
{
    vekComparator::DestroyInstance();
    // Nothing may point into the plug-in's code or data once it is unloaded: the XML
    // libraries get back their error functions and stylesheet loader, and the plug-in's own
    // error handler goes with it.
    vekXMLErrorRep::RemoveReporter(vekErrorMGR::GetHandler());
    vekXMLLibrary::UninstallHandlers();
    vekErrorMGR::DestroyHandler();
}

int vekComparatorPlugIn::TranslateCommandResult(vekCMPAnswer answer)
{
    switch (answer)
    {
    case vekCMPAnswer::Answered:
    case vekCMPAnswer::Error: return vekzolPLUGIN_ANSWERED;
    case vekCMPAnswer::Captured: return vekzolPLUGIN_REPLACED;
    case vekCMPAnswer::NotMine:
    case vekCMPAnswer::Followed:
    case vekCMPAnswer::Compared: break;
    }
    return vekzolPLUGIN_PASS;
}

int vekComparatorPlugIn::TranslateResponseResult(vekCMPAnswer answer)
{
    switch (answer)
    {
    case vekCMPAnswer::Followed: return vekzolPLUGIN_ANSWERED;
    case vekCMPAnswer::Answered:
    case vekCMPAnswer::Error:
    case vekCMPAnswer::Compared: return vekzolPLUGIN_REPLACED;
    case vekCMPAnswer::Captured: return vekzolPLUGIN_SWALLOWED;
    case vekCMPAnswer::NotMine: break;
    }
    return vekzolPLUGIN_PASS;
}

int vekComparatorPlugIn::Command(int tag, const char* text)
{
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? TranslateCommandResult(comparator->Command(tag, text)) : vekzolPLUGIN_PASS;
}

int vekComparatorPlugIn::Response(int tag, const char* text)
{
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? TranslateResponseResult(comparator->Response(tag, text)) : vekzolPLUGIN_PASS;
}

const char* vekComparatorPlugIn::GetResponse(int tag)
{
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? comparator->GetResponse(tag) : nullptr;
}

const char* vekComparatorPlugIn::GetUserMessage()
{
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? comparator->GetUserMessage() : nullptr;
}

bool vekComparatorPlugIn::ReportTo(const char* folder)
{
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr && comparator->ReportTo(folder);
}

void vekComparatorPlugIn::Notice(int value)
{
    vekComparator* comparator = vekComparator::GetInstance();
    if (comparator == nullptr)
        return;
    if (value == vekzolNOTICE_COMMANDS_ABORTED)
        comparator->EndCommands(false);
    else if (value == vekzolNOTICE_SESSION_ENDED)
        comparator->EndCommands(true);
}
