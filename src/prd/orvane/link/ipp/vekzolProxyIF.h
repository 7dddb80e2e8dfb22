#pragma once
// One loaded plug-in library with its nine entry points bound by name. A library that does
// not load, or lacks an entry point, is refused whole: nothing of it is called and it is
// unloaded at once (IsValid false, GetError says why).

#include "vekString.h"
#include "vekzolPluginAPI.h"
#include "vekzolVerdict.h"

#include <memory>

namespace platform { class DynamicLibrary; }

class vekzolProxyIF
{
public:
    // Loads the library and binds the entry points; Init is not called here.
    explicit vekzolProxyIF(const char* path);
    vekzolProxyIF(const vekzolProxyIF&) = delete;
    vekzolProxyIF& operator=(const vekzolProxyIF&) = delete;
    // Destroy (once Init was called and unless called already), then the library is unloaded.
    virtual ~vekzolProxyIF();
    // Destroy of the plug-in, once, when Init was called. GetUserMessage(0) may be asked after it:
    // what ended with Destroy, for the log.
    void Destroy();

    bool IsValid() const { return m_valid; }
    const vekString& GetError() const { return m_error; }

    // The entry points; each does nothing (null, pass, false) on a refused library.
    void Init();
    vekzolVerdict Command(int tag, const char* text);
    vekzolVerdict Response(int tag, const char* text);
    const char* GetResponse(int tag);
    const char* GetUserMessage(int tag);
    bool ReportTo(const char* folder);
    // ReadyResponse: false while the plug-in cannot take the tag's next command at once (the
    // converter still converts a line, or ends an earlier one); the program offers it later
    // instead of waiting inside Command. A Command answered pending is offered again once true.
    bool IsReady(int tag);
    // Error: tells the plug-in of commands that ended outside it (vekzolPluginNotice).
    void Notify(vekzolPluginNotice notice);

private:
    std::unique_ptr<platform::DynamicLibrary> m_library;
    vekzolInitFN m_init = nullptr;
    vekzolCommandFN m_command = nullptr;
    vekzolErrorFN m_errorFn = nullptr;
    vekzolResponseFN m_response = nullptr;
    vekzolReadyResponseFN m_readyResponse = nullptr;
    vekzolGetResponseFN m_getResponse = nullptr;
    vekzolGetUserMessageFN m_getUserMessage = nullptr;
    vekzolReportToFN m_reportTo = nullptr;
    vekzolDestroyFN m_destroy = nullptr;
    bool m_valid = false;
    bool m_initialised = false;
    vekString m_error;
};
