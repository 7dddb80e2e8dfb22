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

int vekComparatorPlugIn::TranslateCommandResult(int result)
{
    switch (result)
    {
    case vekComparator::RESULT_ANSWERED:
    case vekComparator::RESULT_ERROR: return vekzolPLUGIN_ANSWERED;
    case vekComparator::RESULT_REPLACED: return vekzolPLUGIN_REPLACED;
    default: return vekzolPLUGIN_PASS;
    }
}

int vekComparatorPlugIn::TranslateResponseResult(int result)
{
    switch (result)
    {
    case vekComparator::RESULT_FOLLOWED: return vekzolPLUGIN_ANSWERED;
    case vekComparator::RESULT_ANSWERED:
    case vekComparator::RESULT_ERROR:
    case vekComparator::RESULT_COMPARED: return vekzolPLUGIN_REPLACED;
    case vekComparator::RESULT_REPLACED: return vekzolPLUGIN_SWALLOWED;
    default: return vekzolPLUGIN_PASS;
    }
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
