/*
 * Turns libxml2 and libxslt messages into records of the error handler that belongs to the calling
 * thread. Plain printf-style messages come in through ReportGeneric, structured records through
 * ReportStructured, which formats them first. Both ask Current for the handler, as do the calls
 * that read or clear it, so a thread reads back what was reported on it. Without a handler the
 * message is dropped.
 */
#include "vekXMLErrorRep.h"

#include "vekErrorHandler.h"
#include "vekErrorInfoCO.h"
#include "vekString.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
// The process-wide reporter (not owned) and the thread that installed it, which alone uses it.
std::mutex s_lock;
vekErrorHandler* s_reporter = nullptr;
// Changed together with s_reporter under s_lock, so a reader cannot pair one thread's handler with
// another thread's id.
std::thread::id s_owner;
// The calling thread's own reporter (not owned).
thread_local vekErrorHandler* t_reporter = nullptr;

vekErrorHandler* Current()
{
    // No lock is needed here, as the variable exists once per thread.
    if (t_reporter != nullptr)
        return t_reporter;
    const std::lock_guard<std::mutex> guard(s_lock);
    // The lock covers only the lookup, not the later use of the handler. That use stays on the
    // installing thread, since other threads get null.
    return s_owner == std::this_thread::get_id() ? s_reporter : nullptr;
}

const char* DomainWord(int domain)
{
    // Each word ends in a blank because the level word follows directly. An unlisted domain adds
    // nothing, leaving just the level.
    switch (domain)
    {
    case XML_FROM_PARSER:
    case XML_FROM_XPOINTER: // worded as the parser
        return "parser ";
    case XML_FROM_NAMESPACE:
        return "namespace ";
    case XML_FROM_DTD:
    case XML_FROM_VALID:
        return "validity ";
    case XML_FROM_HTML:
        return "HTML parser ";
    case XML_FROM_MEMORY:
        return "memory ";
    case XML_FROM_OUTPUT:
        return "output ";
    case XML_FROM_IO:
        return "I/O ";
    case XML_FROM_XINCLUDE:
        return "XInclude ";
    case XML_FROM_XPATH:
        return "XPath ";
    case XML_FROM_REGEXP:
        return "regexp ";
    case XML_FROM_SCHEMASP:
        return "Schemas parser ";
    case XML_FROM_SCHEMASV:
        return "Schemas validity ";
    case XML_FROM_RELAXNGP:
        return "Relax-NG parser ";
    case XML_FROM_RELAXNGV:
        return "Relax-NG validity ";
    case XML_FROM_CATALOG:
        return "Catalog ";
    case XML_FROM_C14N:
        return "C14N ";
    case XML_FROM_XSLT:
        return "XSLT ";
    case XML_FROM_MODULE:
        return "module ";
    case XML_FROM_I18N:
        return "encoding ";
    default:
        return "";
    }
}
} // namespace

void vekXMLErrorRep::SetReporter(vekErrorHandler* handler)
{
    const std::lock_guard<std::mutex> guard(s_lock);
    // The first handler stays until it is removed; a later one is ignored, and the owner thread
    // stays as it was.
    if (s_reporter != nullptr || handler == nullptr)
        return;
    s_reporter = handler;
    s_owner = std::this_thread::get_id();
}

void vekXMLErrorRep::RemoveReporter(vekErrorHandler* handler)
{
    const std::lock_guard<std::mutex> guard(s_lock);
    if (s_reporter != nullptr && s_reporter == handler)
    {
        s_reporter = nullptr;
        // A default id equals that of no running thread.
        s_owner = std::thread::id();
    }
}

vekErrorHandler* vekXMLErrorRep::GetReporter()
{
    return Current();
}

vekXMLErrorRep::ThreadReporter::ThreadReporter(vekErrorHandler& handler) : m_previous(t_reporter)
{
    // Nested objects must end in reverse order of making, since each puts back the pointer it
    // found.
    t_reporter = &handler;
}

vekXMLErrorRep::ThreadReporter::~ThreadReporter()
{
    t_reporter = m_previous;
}

vekString vekXMLErrorRep::GetMessages()
{
    vekErrorHandler* reporter = Current();
    return reporter ? reporter->GetErrors().GetMessages() : vekString();
}

vekString vekXMLErrorRep::TakeMessages()
{
    // Taken by value before Clear empties the records it was joined from.
    vekString messages = GetMessages();
    Clear();
    return messages;
}

void vekXMLErrorRep::Clear()
{
    if (vekErrorHandler* reporter = Current())
        reporter->Clear();
}

vekErrorInfoCO* vekXMLErrorRep::GetRecords()
{
    vekErrorHandler* reporter = Current();
    return reporter ? &reporter->GetErrors() : nullptr;
}

void vekXMLErrorRep::ReportGeneric(void* /*context*/, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportGenericList(format, arguments);
    va_end(arguments);
}

void vekXMLErrorRep::ReportGenericList(const char* format, va_list arguments)
{
    vekErrorHandler* reporter = Current();
    if (reporter == nullptr || format == nullptr)
        return;
    char small[512];
    va_list again;
    // The first vsnprintf uses up the list, so a longer text needs this copy for its second pass.
    // Every way out below has to end the copy.
    va_copy(again, arguments);
    const int needed = std::vsnprintf(small, sizeof small, format, arguments);
    if (needed < 0)
    {
        va_end(again);
        return;
    }
    // The length excludes the closing zero: 511 characters still fit the buffer, 512 take the
    // longer way.
    if (static_cast<size_t>(needed) < sizeof small)
    {
        va_end(again);
        reporter->Add(small);
        return;
    }
    vekString text = vekString::WithRoom(needed);
    std::vsnprintf(text.GetBuffer(), static_cast<size_t>(needed) + 1, format, again);
    va_end(again);
    text.ReleaseBuffer(needed);
    reporter->Add(text);
}

void vekXMLErrorRep::ReportStructured(void* /*userData*/, _xmlError* error)
{
    vekErrorHandler* reporter = Current();
    if (error == nullptr || reporter == nullptr)
        return;
    const vekString text = FormatError(error);
    // libxml2 keeps the column in int2.
    reporter->Report(text, error->file, error->line, error->int2, MapLevel(error->level));
}

static_assert(vekXMLErrorRep::DOMAIN_PARSER == XML_FROM_PARSER && vekXMLErrorRep::DOMAIN_XPATH == XML_FROM_XPATH,
              "the domain numbers are libxml2's");

vekString vekXMLErrorRep::FormatError(const _xmlError* error)
{
    if (error == nullptr)
        return vekString(" ");
    // Borrows the record's strings without copying them, so it is used up before this call
    // returns.
    ErrorFields fields;
    fields.file = error->file;
    fields.line = error->line;
    fields.domain = error->domain;
    // Read as a plain number: some callers pass levels outside the enumeration.
    std::memcpy(&fields.level, &error->level, sizeof fields.level);
    const xmlNode* node = static_cast<const xmlNode*>(error->node);
    if (node != nullptr && node->name != nullptr)
        fields.element = reinterpret_cast<const char*>(node->name);
    fields.message = error->message;
    fields.expression = error->str1;
    fields.position = error->int1;
    return FormatError(fields);
}

vekString vekXMLErrorRep::FormatError(const ErrorFields& error)
{
    vekString text(" ");
    if (error.file != nullptr)
    {
        text += error.file;
        text += ":";
        text.AppendInt(error.line);
        text += ": ";
    }
    else if (error.line != 0 && error.domain == XML_FROM_PARSER)
    {
        // Text parsed from memory has a line but no file name.
        text += "Entity: line ";
        text.AppendInt(error.line);
        text += ": ";
    }
    if (error.element != nullptr)
    {
        text += "element ";
        text += error.element;
        text += ": ";
    }
    text += DomainWord(error.domain);
    switch (error.level)
    {
    case XML_ERR_NONE:
        text += ": ";
        break;
    case XML_ERR_WARNING:
        text += "warning : ";
        break;
    case XML_ERR_ERROR:
    case XML_ERR_FATAL:
        text += "error : ";
        break;
    default:
        break;
    }
    if (error.message != nullptr)
        text += error.message;
    if (error.domain == XML_FROM_XPATH && error.expression != nullptr)
    {
        // Expression "a/[b" with position 2 gets two blanks and then the marker, under the
        // bracket. A position at or past the end, or above 99, leaves out both lines. No line
        // break is put before the expression, so it starts a new line only when the message ends
        // with one.
        const int position = error.position;
        if (position >= 0 && position < 100 && static_cast<size_t>(position) < std::strlen(error.expression))
        {
            text += error.expression;
            text += "\n";
            for (int i = 0; i < position; ++i)
                text.AppendChar(' ');
            text += "^\n";
        }
    }
    return text;
}

int vekXMLErrorRep::MapLevel(int level)
{
    return level >= 0 && level <= 3 ? level : 4;
}
