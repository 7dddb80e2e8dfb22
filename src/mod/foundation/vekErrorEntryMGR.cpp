/*
 * Answers questions about an error by asking a list of tables in turn, mostly taking the first
 * answer. m_handlers is the search list and owns nothing. m_slots holds the tables that the
 * manager deletes; SetHandlers puts them in the list too, while AddHandler fills the list only.
 * Slot 0 is the I++ table, whose lowest code ToShownNumber takes off and with which
 * MapControllerError formats its response. Get answers null until Create has run, and Destroy
 * deletes the slot tables along with the manager.
 */
#include "vekErrorEntryMGR.h"

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"
#include "vekErrorEntryHandler.h"
#include "vekString.h"
#include "vekUtils.h"

static constexpr int32_t IPP_OFFSET = 10000;
static constexpr int32_t IPP_UNMAPPED = 11000;
static constexpr int32_t IPP_CONTROLLER_UNMAPPED = 10511;

static vekErrorEntryMGR* s_manager = nullptr;

vekErrorEntryMGR::vekErrorEntryMGR() = default;

vekErrorEntryMGR::~vekErrorEntryMGR()
{
    DeleteSlots(nullptr);
}

vekString vekErrorEntryMGR::FormatError(const vekError& error)
{
    // The error's own hint wins over the tables. The loop ends once there is a text; the base
    // GetErrorText leaves it untouched on a miss, so the next table is asked.
    vekString text = error.GetHint();
    for (int i = 0; text.IsEmpty() && i < m_handlers.GetCount(); ++i)
        m_handlers.GetAt(i)->GetErrorText(error, &text);
    const int32_t number = ToShownNumber(error.GetCode());
    vekString result;
    if (text.IsEmpty())
        result.Format(Translate("[%d] Error Undefined"), number);
    else
        result.Format(Translate("[%04d] %s"), number, text.GetString());
    return result;
}

bool vekErrorEntryMGR::GetErrorText(const vekError& error, vekString* text)
{
    if (!text)
        return false;
    for (int i = 0; i < m_handlers.GetCount(); ++i)
    {
        if (m_handlers.GetAt(i)->GetErrorText(error, text))
            return true;
    }
    text->Format(Translate("[%d] Error Undefined"), error.GetCode());
    return false;
}

int32_t vekErrorEntryMGR::GetSeverity(const vekError& error)
{
    for (int i = 0; i < m_handlers.GetCount(); ++i)
    {
        const int32_t severity = m_handlers.GetAt(i)->GetSeverity(error);
        // A table whose range holds the code but which has no row for it answers -1, and the
        // search goes on. In MapToIPPCode and MapCode, by contrast, the first table that accepts
        // the code decides.
        if (severity != -1)
            return severity;
    }
    return 3;
}

int32_t vekErrorEntryMGR::MapToIPPCode(const vekError& error)
{
    for (int i = 0; i < m_handlers.GetCount(); ++i)
    {
        vekErrorEntryHandler* handler = m_handlers.GetAt(i);
        if (handler->Accepts(error))
            return handler->GetIPPCode(error);
    }
    return error.GetCode();
}

vekString vekErrorEntryMGR::FormatIPPCode(int32_t code)
{
    vekString result;
    result.Format("%04d", ToShownNumber(code));
    return result;
}

int32_t vekErrorEntryMGR::MapCode(int32_t code, int32_t argument)
{
    const vekError error(code);
    for (int i = 0; i < m_handlers.GetCount(); ++i)
    {
        vekErrorEntryHandler* handler = m_handlers.GetAt(i);
        if (handler->Accepts(error))
            return handler->MapCode(code, argument);
    }
    return code;
}

bool vekErrorEntryMGR::AddHandler(vekErrorEntryHandler* handler)
{
    if (!handler)
        return false;
    m_handlers.Add(handler);
    return true;
}

void vekErrorEntryMGR::SetHandlers(vekErrorEntryHandler* ippTable, vekErrorEntryHandler* second,
                                   vekErrorEntryHandler* third, vekErrorEntryHandler* fourth,
                                   vekErrorEntryHandler* fifth, vekErrorEntryHandler* sixth)
{
    vekErrorEntryHandler* const handlers[HANDLER_SLOTS] = {ippTable, second, third, fourth, fifth, sixth};
    // The old tables leave first, so that one passed again is taken off the search list before it
    // is appended at its new place. Tables added earlier with AddHandler stay in the list, ahead
    // of the six.
    DeleteSlots(handlers);
    for (int i = 0; i < HANDLER_SLOTS; ++i)
    {
        m_slots[i] = handlers[i];
        AddHandler(handlers[i]);
    }
}

void vekErrorEntryMGR::GetAllEntries(vekErrorEntryCO& entries) const
{
    entries.Shrink(0);
    for (int i = 0; i < m_handlers.GetCount(); ++i)
    {
        const vekErrorEntryHandler* handler = m_handlers.GetAt(i);
        for (int j = 0; j < handler->GetCount(); ++j)
        {
            // The id is lowered in a copy, so the table keeps its own: 10511 is listed as 511,
            // while 100 stays 100.
            vekErrorEntry entry(handler->GetAt(j));
            if (entry.GetErrorId() >= IPP_OFFSET)
                entry.SetErrorId(entry.GetErrorId() - IPP_OFFSET);
            entries.Add(entry);
        }
    }
}

vekString vekErrorEntryMGR::DescribeError(const vekError& error, const char* commandText)
{
    if (error.GetCode() == VEK_NO_ERROR)
        return Translate("[0] No error");
    if (error.GetCode() == VEK_ERROR_UNCLASSIFIED)
        return Translate("[-1] Unclassified error");
    // The run of tables that take the error, beginning with the first one that does; the
    // last of them gives the text.
    const int count = m_handlers.GetCount();
    int i = 0;
    while (i < count && !m_handlers.GetAt(i)->Accepts(error))
        ++i;
    vekString text;
    bool described = false;
    // If tables 1, 2 and 4 accept the code, i starts at 1 and the loop ends at 3: table 2 gives
    // the text and table 4 is not asked.
    for (; i < count && m_handlers.GetAt(i)->Accepts(error); ++i)
    {
        vekErrorEntryHandler* handler = m_handlers.GetAt(i);
        // Only a table whose range includes 11000 gets the command; the others print an empty one.
        const bool ippRange = handler->Accepts(vekError(IPP_UNMAPPED));
        text = handler->FormatError(error, ippRange ? commandText : "");
        described = true;
    }
    if (!described)
        text.Format(Translate("[%d] Error undefined"), error.GetCode());
    return text;
}

// The text built here fills the command field of the response, while the I++ row of the mapped
// code fills the text field. A controller error that is itself an I++ error replaces the error and
// passes on its hint; any other is formatted by FormatError and sent under the error's own code.
vekString vekErrorEntryMGR::MapControllerError(const vekError& error, const vekError& controllerError)
{
    vekErrorEntryHandler* ipp = GetIPPHandler();
    if (!ipp)
        return vekString();
    vekError mapped(error);
    vekString text;
    if (!ipp->Accepts(error))
    {
        mapped.SetCode(IPP_CONTROLLER_UNMAPPED);
        text = "Failed to map controller error to I++ error code";
    }
    else if (ipp->Accepts(controllerError))
    {
        mapped = controllerError;
        text = controllerError.GetHint();
    }
    else
        text = FormatError(controllerError);
    return ipp->FormatError(mapped, text);
}

vekErrorEntryMGR* vekErrorEntryMGR::Create()
{
    if (!s_manager)
        s_manager = new vekErrorEntryMGR();
    return s_manager;
}

vekErrorEntryMGR* vekErrorEntryMGR::Get()
{
    return s_manager;
}

void vekErrorEntryMGR::Destroy()
{
    delete s_manager;
    // Cleared so that Get answers null and a later Create makes a new manager.
    s_manager = nullptr;
}

int32_t vekErrorEntryMGR::ToShownNumber(int32_t code)
{
    // With an I++ range starting at 10000, code 10511 gives 511; a code outside that range comes
    // back unchanged.
    vekErrorEntryHandler* ipp = GetIPPHandler();
    if (ipp && ipp->Accepts(vekError(code)))
        return code - ipp->GetLowestCode();
    return code;
}

void vekErrorEntryMGR::DeleteSlots(vekErrorEntryHandler* const* keep)
{
    for (int i = 0; i < HANDLER_SLOTS; ++i)
    {
        vekErrorEntryHandler* handler = m_slots[i];
        if (!handler)
            continue;
        // A table may sit in more than one slot: it leaves them all and is deleted once.
        for (int j = i; j < HANDLER_SLOTS; ++j)
        {
            if (m_slots[j] == handler)
                m_slots[j] = nullptr;
        }
        // This must come before the delete, or later searches would call a deleted table.
        m_handlers.Remove(handler);
        // A kept table is now in neither the slots nor the list, and SetHandlers puts it back in
        // both. With a null keep, as in the destructor, the loop does not run and each table is
        // deleted.
        bool kept = false;
        for (int j = 0; keep && j < HANDLER_SLOTS; ++j)
            kept = kept || keep[j] == handler;
        if (!kept)
            delete handler;
    }
}
