/*
 * Lays one process-wide set of overrides, read from a configuration section, over the built-in
 * edition row. LoadOemConfig replaces the whole set, whichever constructor or caller starts it,
 * and the getters read it, several falling back to the base class where nothing usable is
 * configured. The version layout is not part of the set: it is read from the configuration at each
 * call.
 */
#include "vekOemConfigInfo.h"

#include "vekConfig.h"
#include "vekFileName.h"

namespace
{

// The overrides shared by every object.
struct Overrides
{
    vekString name;
    vekString splash;
    vekString status;
    vekString about;
    vekString productName;
    vekFileName productIcon;
    vekFileName errorIcon;
};

// Built on first use, so the static getters work before an object exists. The references they hand
// out point into this one set, so a later load changes what they show.
Overrides& Configured()
{
    static Overrides overrides;
    return overrides;
}

vekString SectionOf(const vekString& name)
{
    return name + "_OEM";
}

} // namespace

vekOemConfigInfo::vekOemConfigInfo(bool useLoaded)
{
    // A load that configured no name is not remembered: the next object made with useLoaded reads
    // the configuration again.
    if (useLoaded && IsConfigured())
        return;
    const vekConfig config;
    const vekString name = config.ReadSectionString("APPLICATION", "default", "");
    LoadOemConfig(name);
}

vekOemConfigInfo::vekOemConfigInfo(const char* name)
{
    LoadOemConfig(name);
}

vekOemConfigInfo::~vekOemConfigInfo() = default;

bool vekOemConfigInfo::LoadOemConfig(const char* name)
{
    Overrides& overrides = Configured();
    // Cleared before the checks, so an empty name or a missing section leaves nothing of an
    // earlier edition behind.
    overrides = Overrides();
    const vekString edition(name);
    if (edition.IsEmpty())
        return false;
    vekConfig config;
    const vekString section = SectionOf(edition);
    if (!config.HasSection(section))
        return false;
    config.SetSection(section);
    overrides.splash = config.ReadString("Splash", "");
    overrides.status = config.ReadString("Status", "");
    overrides.about = config.ReadString("About", "");
    overrides.productName = config.ReadString("ProductName", edition);
    overrides.productIcon = vekFileName(config.ReadString("ProductIcon", ""));
    overrides.errorIcon = vekFileName(config.ReadString("ErrorIcon", ""));
    // IsConfigured tests this name, so it is set only once the section has been found.
    overrides.name = edition;
    return true;
}

bool vekOemConfigInfo::IsConfigured()
{
    return !Configured().name.IsEmpty();
}

const vekString& vekOemConfigInfo::GetConfiguredName()
{
    return Configured().name;
}

const vekString& vekOemConfigInfo::GetSplash()
{
    return Configured().splash;
}

const vekString& vekOemConfigInfo::GetStatus()
{
    return Configured().status;
}

const vekString& vekOemConfigInfo::GetAbout()
{
    return Configured().about;
}

vekString vekOemConfigInfo::GetApplicationName()
{
    return IsConfigured() ? Configured().productName : vekOemInfo::GetApplicationName();
}

vekString vekOemConfigInfo::GetIconName() const
{
    const vekFileName& icon = Configured().productIcon;
    return icon.IsFile() ? icon.GetFullName() : vekOemInfo::GetIconName();
}

vekString vekOemConfigInfo::GetErrorIconName() const
{
    const vekFileName& icon = Configured().errorIcon;
    return icon.IsEmpty() ? vekOemInfo::GetErrorIconName() : icon.GetFullName();
}

vekString vekOemConfigInfo::GetVersionLayout(vekString& label, int& x, int& y, vekString& fontName, int& fontSize,
                                             int& colour) const
{
    // The row's values are filled in first and then serve as defaults, so a missing "Version.x"
    // keeps the row's x. "Version.Prefix" replaces the label, not the returned prefix.
    const vekString prefix = vekOemInfo::GetVersionLayout(label, x, y, fontName, fontSize, colour);
    if (!IsConfigured())
        return prefix;
    vekConfig config;
    config.SetSection(SectionOf(Configured().name));
    x = config.ReadInt("Version.x", x);
    y = config.ReadInt("Version.y", y);
    fontSize = config.ReadInt("Version.FontSize", fontSize);
    fontName = config.ReadString("Version.Font", fontName);
    colour = config.ReadColour("Version.Color", colour);
    label = config.ReadString("Version.Prefix", label);
    return prefix;
}
