/*
 * Sorts the text of a property answer by a chain of patterns and passes what it finds to the
 * server interface, as a property of the found or current tool or as the current tool's name. A
 * line with several properties is cut in two, and both parts go through the same chain again.
 * Beside this runs an error flag, set by OnError, copied by TakeResult and carried over by Clone.
 */
#include "vekRxToolPropHDLR.h"

#include "vekIPPRxMasks.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxToolPropHDLR::vekRxToolPropHDLR(zolRxEvents* serverInterface, bool errorSeen)
    : vekRxHDLR(serverInterface, VEK_IPP_GROUP_PROP), m_errorSeen(errorSeen)
{
}

vekRxToolPropHDLR::~vekRxToolPropHDLR() = default;

void vekRxToolPropHDLR::OnData(const vekString& text)
{
    // Tried in order; the first that matches decides. Register 1 is the name, 2 the value.
    thread_local vekPattern foundQuoted("^FoundTool.\\([-A-Za-z0-9+.,_]*\\)(\"\\([-\"A-Za-z0-9+.,_]*\\)\")$");
    // Must be tried before toolQuoted, which also accepts this text and would store a property
    // called Name instead.
    thread_local vekPattern toolName("^Tool.Name(\"\\([-\"A-Za-z0-9+.,_]*\\)\")$");
    thread_local vekPattern toolQuoted("^Tool.\\([-A-Za-z0-9+.,_]*\\)(\"\\([-\"A-Za-z0-9+.,_]*\\)\")$");
    // The value class also admits quotes, so the quoted form has to be tried first, or the quotes
    // would stay in the value.
    thread_local vekPattern found("^FoundTool.\\([-A-Za-z0-9+.,_]*\\)(\\([-\"A-Za-z0-9+.,_]*\\))$");
    thread_local vekPattern foundBlanks("^FoundTool.\\([-A-Za-z0-9+.,_]*\\)(\\([-\"A-Za-z0-9+.,_ ]*\\))$");
    // The first group admits no closing bracket, so it ends at the first one: Tool.A(1),
    // Tool.B(2), Tool.C(3) gives Tool.A(1 and the rest Tool.B(2), Tool.C(3), which the nested call
    // splits again.
    thread_local vekPattern several("^\\([-a-zA-Z0-9+.,_( \"]*\\)), \\([-a-zA-Z0-9+.,_() \"]*\\)$");
    thread_local vekPattern tool("^Tool.\\([-A-Za-z0-9+.,_]*\\)(\\([-\"A-Za-z0-9+.,_]*\\))$");
    thread_local vekPattern toolBlanks("^Tool.\\([-A-Za-z0-9+.,_]*\\)(\\([-\"A-Za-z0-9+.,_ ]*\\))$");
    zolRxEvents* owner = GetServerInterface();
    if (owner == nullptr)
        return;
    if (foundQuoted.Match(text))
        owner->SetToolPropertyValue(true, foundQuoted.GetRegister(1), foundQuoted.GetRegister(2));
    else if (toolName.Match(text))
        owner->SetCurrentToolName(toolName.GetRegister(1));
    else if (toolQuoted.Match(text))
        owner->SetToolPropertyValue(false, toolQuoted.GetRegister(1), toolQuoted.GetRegister(2));
    else if (found.Match(text))
        owner->SetToolPropertyValue(true, found.GetRegister(1), found.GetRegister(2));
    else if (foundBlanks.Match(text))
        owner->SetToolPropertyValue(true, foundBlanks.GetRegister(1), foundBlanks.GetRegister(2));
    else if (several.Match(text))
    {
        // The registers belong to the pattern, which the nested calls match again.
        const vekString first = several.GetRegister(1) + ")";
        const vekString rest = several.GetRegister(2);
        OnData(first);
        OnData(rest);
    }
    else if (tool.Match(text))
        owner->SetToolPropertyValue(false, tool.GetRegister(1), tool.GetRegister(2));
    else if (toolBlanks.Match(text))
        owner->SetToolPropertyValue(false, toolBlanks.GetRegister(1), toolBlanks.GetRegister(2));
}

void vekRxToolPropHDLR::OnError(const vekString& text)
{
    m_errorSeen = true;
    vekRxHDLR::OnError(text);
}

void vekRxToolPropHDLR::TakeResult(vekIPPRxHandler* other)
{
    // A handler of another type, or null, leaves the flag as it is; a property handler overwrites
    // it even with false.
    if (auto* property = dynamic_cast<vekRxToolPropHDLR*>(other))
        m_errorSeen = property->m_errorSeen;
}

vekRxToolPropHDLR* vekRxToolPropHDLR::Clone() const
{
    return new vekRxToolPropHDLR(GetServerInterface(), m_errorSeen);
}
