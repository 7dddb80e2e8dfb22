/*
 * Keeps one process-wide table from class name to widget kind: registration fills it, lookup
 * returns a pointer into it, and the standard controls enter it through a single call.
 */
#include "plWindowClass.h"

#include <map>
#include <strings.h>

namespace platform {

namespace {

struct NoCaseLess
{
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, WindowClass, NoCaseLess>& Classes()
{
    // Built on first use, so it exists even for a registration made during static initialisation.
    static std::map<std::string, WindowClass, NoCaseLess> classes;
    return classes;
}

} // namespace

void RegisterWindowClass(const std::string& name, const WindowClass& windowClass)
{
    Classes()[name] = windowClass;
}

const WindowClass* FindWindowClass(const std::string& name)
{
    auto found = Classes().find(name);
    // Map nodes stay put, so later registrations leave this pointer valid; registering the same
    // name again changes what it points to.
    return found == Classes().end() ? nullptr : &found->second;
}

void RegisterStandardControls()
{
    static const bool registered = [] {
        RegisterButtonClass();
        RegisterComboBoxClass();
        RegisterEditControlClass();
        RegisterLabelClass();
        RegisterListBoxClass();
        RegisterListViewClass();
        RegisterScrollBarClass();
        RegisterSliderClass();
        RegisterSplitterClass();
        RegisterTabControlClass();
        RegisterTreeViewClass();
        return true;
    }();
    (void)registered;
}

} // namespace platform
