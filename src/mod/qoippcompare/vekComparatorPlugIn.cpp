#include "vekComparatorPlugIn.h"

#include "vekCMPStateSnapshot.h"
#include "vekComparatorWriterStop.h"
#include "vekConfig.h"
#include "vekErrorHandler.h"
#include "vekErrorMGR.h"
#include "vekGageComparator.h"
#include "vekOemInfo.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekzolPluginAPI.h"

#include <mutex>

namespace
{
// Serialises the entry points: ReportTo comes from a thread of its own.
std::mutex& EntryLock()
{
    static std::mutex lock;
    return lock;
}

// ReportTo's state-file writers, stopped by Destroy.
vekComparatorWriterStop& Writers()
{
    static vekComparatorWriterStop writers;
    return writers;
}
} // namespace

void vekComparatorPlugIn::Init()
{
    Writers().Open();
    const std::lock_guard<std::mutex> guard(EntryLock());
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
    // A state file still being written is let go first, and its writer waited for out of the
    // plug-in (it takes the entry lock on its way out, so not under it).
    Writers().StopAndWait();
    const std::lock_guard<std::mutex> guard(EntryLock());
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
    const std::lock_guard<std::mutex> guard(EntryLock());
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? TranslateCommandResult(comparator->Command(tag, text)) : vekzolPLUGIN_PASS;
}

int vekComparatorPlugIn::Response(int tag, const char* text)
{
    const std::lock_guard<std::mutex> guard(EntryLock());
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? TranslateResponseResult(comparator->Response(tag, text)) : vekzolPLUGIN_PASS;
}

const char* vekComparatorPlugIn::GetResponse(int tag)
{
    const std::lock_guard<std::mutex> guard(EntryLock());
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? comparator->GetResponse(tag) : nullptr;
}

const char* vekComparatorPlugIn::GetUserMessage()
{
    const std::lock_guard<std::mutex> guard(EntryLock());
    vekComparator* comparator = vekComparator::GetInstance();
    return comparator != nullptr ? comparator->GetUserMessage() : nullptr;
}

bool vekComparatorPlugIn::ReportTo(const char* folder)
{
    // Ends last, once nothing of the plug-in's is used here any more.
    const vekComparatorWriterStop::Writer writer(Writers());
    if (!writer.IsAdmitted())
        return false;
    std::unique_ptr<vekCMPStateSnapshot> snapshot;
    {
        const std::lock_guard<std::mutex> guard(EntryLock());
        vekComparator* comparator = vekComparator::GetInstance();
        if (comparator == nullptr)
            return false;
        // From here the plug-in's texts are used on this thread (the copy is made here and
        // shares their blocks) and by the other entry points: the blocks take their lock until
        // the copy is gone. The count turns while no other entry point runs, so no text
        // changes unlocked as it turns.
        vekString::ThreadStarted();
        snapshot = std::make_unique<vekCMPStateSnapshot>();
        snapshot->Measure(comparator->GetData());
    }
    // The copy's memory is made with no lock held: for a large master the system's handing
    // out of fresh pages would otherwise hold every entry point. Only the values go in under it.
    // Nothing of it is made once Destroy has stopped the writers.
    const bool wanted = !vekXMLStop::IsThisThreadStopped();
    if (wanted)
        snapshot->Prepare();
    bool taken = false;
    if (wanted)
    {
        const std::lock_guard<std::mutex> guard(EntryLock());
        vekComparator* comparator = vekComparator::GetInstance();
        if (comparator != nullptr)
        {
            comparator->TakeStateSnapshot(folder, *snapshot);
            taken = true;
        }
    }
    bool written = false;
    if (taken)
    {
        // The writer's XML messages are this thread's own, and come back in its outcome.
        vekErrorHandler messages;
        const vekXMLErrorRep::ThreadReporter ownMessages(messages);
        const vekError error = snapshot->Write();
        const std::lock_guard<std::mutex> guard(EntryLock());
        vekComparator* comparator = vekComparator::GetInstance();
        written = comparator != nullptr && comparator->StateWritten(*snapshot, error);
    }
    snapshot.reset();
    const std::lock_guard<std::mutex> guard(EntryLock());
    vekString::ThreadEnded();
    return written;
}

void vekComparatorPlugIn::Notice(int value)
{
    const std::lock_guard<std::mutex> guard(EntryLock());
    vekComparator* comparator = vekComparator::GetInstance();
    if (comparator == nullptr)
        return;
    if (value == vekzolNOTICE_COMMANDS_ABORTED)
        comparator->EndCommands(false);
    else if (value == vekzolNOTICE_SESSION_ENDED)
        comparator->EndCommands(true);
    else if (value == vekzolNOTICE_LINK_ENDED)
        comparator->EndLink();
}
