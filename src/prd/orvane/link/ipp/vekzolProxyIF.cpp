/*
 * Loads a plug-in library, binds its entry points by name and forwards calls to them. Unless every
 * one is found, the library is unloaded and m_valid is false: Command and Response then answer
 * Pass, the text getters null and ReportTo false. Init and Destroy are paired through
 * m_initialised, while the other calls check only m_valid.
 */
#include "vekzolProxyIF.h"

#include "plDynamicLibrary.h"

namespace {

template <typename Function>
bool Bind(platform::DynamicLibrary& library, const char* name, Function& function, vekString& error)
{
    function = reinterpret_cast<Function>(library.GetSymbol(name));
    if (function != nullptr)
        return true;
    // Only the first missing name is kept; later ones leave the text as it is.
    if (error.IsEmpty())
        error.Format("The plug-in %s lacks the entry point %s", library.GetPath().c_str(),
                     platform::DynamicLibrary::UndecorateName(name).c_str());
    return false;
}

} // namespace

vekzolProxyIF::vekzolProxyIF(const char* path)
    : m_library(std::make_unique<platform::DynamicLibrary>())
{
    const std::string file = path != nullptr ? path : "";
    if (!m_library->Load(file))
    {
        m_error.Format("The plug-in \"%s\" could not be loaded: %s", file.c_str(),
                       file.empty() ? "no path" : m_library->GetError().c_str());
        return;
    }
    bool all = true;
    // Bind stands left of && so that it still runs after an earlier failure.
    all = Bind(*m_library, "_Init@0", m_init, m_error) && all;
    all = Bind(*m_library, "_Command@8", m_command, m_error) && all;
    all = Bind(*m_library, "_Error@4", m_errorFn, m_error) && all;
    all = Bind(*m_library, "_Response@8", m_response, m_error) && all;
    all = Bind(*m_library, "_ReadyResponse@4", m_readyResponse, m_error) && all;
    all = Bind(*m_library, "_GetResponse@4", m_getResponse, m_error) && all;
    all = Bind(*m_library, "_GetUserMessage@4", m_getUserMessage, m_error) && all;
    all = Bind(*m_library, "_ReportTo@4", m_reportTo, m_error) && all;
    all = Bind(*m_library, "_Destroy@0", m_destroy, m_error) && all;
    m_valid = all;
    // Pointers already bound lead into the unloaded library, so calls must check m_valid first.
    if (!m_valid)
        m_library->Unload();
}

vekzolProxyIF::~vekzolProxyIF()
{
    // Must come before Unload, since m_destroy is code inside the library.
    Destroy();
    m_library->Unload();
}

void vekzolProxyIF::Destroy()
{
    if (m_valid && m_initialised)
        m_destroy();
    // Makes a second Destroy do nothing, and lets Init run again.
    m_initialised = false;
}

void vekzolProxyIF::Init()
{
    if (!m_valid || m_initialised)
        return;
    // Set before the call, so an Init made from within m_init returns at once.
    m_initialised = true;
    m_init();
}

vekzolVerdict vekzolProxyIF::Command(int tag, const char* text)
{
    return m_valid ? vekzolVerdictOf(m_command(tag, text)) : vekzolVerdict::Pass;
}

vekzolVerdict vekzolProxyIF::Response(int tag, const char* text)
{
    const vekzolVerdict verdict = m_valid ? vekzolVerdictOf(m_response(tag, text)) : vekzolVerdict::Pass;
    // An answer cannot be held back here: Pending becomes Pass, whereas Command hands Pending on.
    return verdict == vekzolVerdict::Pending ? vekzolVerdict::Pass : verdict;
}

const char* vekzolProxyIF::GetResponse(int tag)
{
    return m_valid ? m_getResponse(tag) : nullptr;
}

const char* vekzolProxyIF::GetUserMessage(int tag)
{
    return m_valid ? m_getUserMessage(tag) : nullptr;
}

bool vekzolProxyIF::ReportTo(const char* folder)
{
    return m_valid && m_reportTo(folder);
}

bool vekzolProxyIF::IsReady(int tag)
{
    // Without a usable plug-in each tag counts as ready, so nobody waits for an answer that cannot
    // come.
    return !m_valid || m_readyResponse == nullptr || m_readyResponse(tag);
}

void vekzolProxyIF::Notify(vekzolPluginNotice notice)
{
    if (m_valid)
        m_errorFn(notice);
}
