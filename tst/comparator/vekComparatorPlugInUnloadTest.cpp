// The comparator plug-in leaves nothing behind in the XML libraries when it is unloaded: it
// carries its own copy of the XML layer, which installs its error functions and stylesheet
// loader in the process's one copy of libxml2 and libxslt. After Destroy and the unload the
// libraries hold again what the program had installed, and a stylesheet transformation of
// the program still works.

#include "vekErrorHandler.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"

#include <libxml/globals.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

// A variable of libxslt, read through the dynamic linker: the test links libxml2 only, and
// the XML layer loads libxslt on its own when it first transforms. Null while none is loaded.
void* XsltVariable(const char* name)
{
    void* library = dlopen("libxslt.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    void* const* variable = static_cast<void* const*>(dlsym(library, name));
    dlclose(library);
    return variable != nullptr ? *variable : nullptr;
}

// libxslt's current stylesheet loader and generic error function.
void* XsltLoader()
{
    return XsltVariable("xsltDocDefaultLoader");
}

void* XsltGenericError()
{
    return XsltVariable("xsltGenericError");
}

struct Hooks
{
    void* loader;
    void* xsltGeneric;
    void* generic;
    void* structured;
    bool operator==(const Hooks&) const = default;
};

Hooks Current()
{
    return Hooks{XsltLoader(), XsltGenericError(), reinterpret_cast<void*>(xmlGenericError),
                 reinterpret_cast<void*>(xmlStructuredError)};
}

std::string ComparatorPlugInUnloadDescribe(const Hooks& hooks)
{
    char text[160];
    std::snprintf(text, sizeof text, "loader %p, xslt error %p, generic error %p, structured error %p", hooks.loader,
                  hooks.xsltGeneric, hooks.generic, hooks.structured);
    return text;
}

} // namespace

class vekComparatorPlugInUnloadTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekComparatorPlugInUnloadTest");
        Assert(1, scratch.IsValid() && scratch.WriteFile("in.xml", "<a>text</a>") &&
                      scratch.WriteFile("in.xsl", "<xsl:stylesheet version=\"1.0\" "
                                                  "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                                  "<xsl:template match=\"a\"><b><xsl:value-of select=\".\"/></b>"
                                                  "</xsl:template></xsl:stylesheet>"),
               "no scratch files");
        // The program's own XML layer installs its hooks and reports into its handler.
        vekErrorHandler messages;
        vekXMLErrorRep::SetReporter(&messages);
        vekXMLDoc program;
        Assert(2, program.Load(scratch / "in.xml") && program.TransformToFile(scratch / "in.xsl", scratch / "out1.xml"),
               "the program's transformation should work before the plug-in is loaded");
        const Hooks before = Current();
        Assert(8, before.loader != nullptr && before.xsltGeneric != nullptr,
               ("libxslt's hooks should be readable after a transform (else they go unchecked): " + ComparatorPlugInUnloadDescribe(before)).c_str());

        void* plugin = dlopen(VEK_COMPARE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        if (!Assert(3, plugin != nullptr, "the plug-in should load"))
            return false;
        auto init = reinterpret_cast<void (*)()>(dlsym(plugin, "Init"));
        auto command = reinterpret_cast<int (*)(int, const char*)>(dlsym(plugin, "Command"));
        auto destroy = reinterpret_cast<void (*)()>(dlsym(plugin, "Destroy"));
        if (!Assert(4, init != nullptr && command != nullptr && destroy != nullptr, "the entry points should be there"))
            return false;
        // Its default master folder lies in the scratch folder, not in the user's data.
        setenv("XDG_DATA_HOME", (scratch / "data").GetString(), 1);
        init();
        // Reading a master makes the plug-in's XML layer install its own hooks.
        command(1, "YQCompare(State(Master), Action(Load), Name(NoSuchMaster))");
        const Hooks loaded = Current();
        Assert(5, !(loaded == before),
               ("the plug-in should have installed its own hooks (else nothing is checked): " + ComparatorPlugInUnloadDescribe(loaded)).c_str());
        destroy();
        dlclose(plugin);
        const Hooks after = Current();
        Assert(6, after == before,
               ("after the unload the libraries should hold the program's hooks again: expected " + ComparatorPlugInUnloadDescribe(before) +
                ", got " + ComparatorPlugInUnloadDescribe(after))
                   .c_str());
        vekXMLDoc again;
        Assert(7, again.Load(scratch / "in.xml") && again.TransformToFile(scratch / "in.xsl", scratch / "out2.xml"),
               "the program's transformation should work after the plug-in is unloaded");
        vekXMLErrorRep::RemoveReporter(&messages);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComparatorPlugInUnloadTest);
