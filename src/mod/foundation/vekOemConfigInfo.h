#pragma once
// The edition's identity with the overrides of the configuration file: key "default" of
// section "APPLICATION" names an edition whose section, that name followed by "_OEM",
// replaces bitmaps, icons, the product name and the version layout. The overrides are
// shared by all objects: the first object made with useLoaded loads them, one made
// without it loads them again.

#include "vekOemInfo.h"

class vekOemConfigInfo : public vekOemInfo
{
public:
    // Loads the overrides named by the configuration, unless useLoaded is set and a name
    // is configured already.
    explicit vekOemConfigInfo(bool useLoaded = true);
    // Loads the overrides of that name.
    explicit vekOemConfigInfo(const char* name);
    ~vekOemConfigInfo() override;

    // Reads section name + "_OEM" of the default configuration file when it exists; the
    // name is then configured. An empty name or a missing section configures none.
    // True when a name is configured.
    static bool LoadOemConfig(const char* name);
    static bool IsConfigured();
    static const vekString& GetConfiguredName();

    // Bitmap files of the splash screen, the status bar and the About box; empty when not
    // configured.
    static const vekString& GetSplash();
    static const vekString& GetStatus();
    static const vekString& GetAbout();
    // The configured "ProductName", else the edition's application name.
    static vekString GetApplicationName();

    // The configured "ProductIcon" when it names an existing file.
    vekString GetIconName() const override;
    // The configured "ErrorIcon" when not empty.
    vekString GetErrorIconName() const override;
    // The configured "Version.x", "Version.y", "Version.FontSize", "Version.Font",
    // "Version.Color" and "Version.Prefix" (the label) over the edition's layout.
    vekString GetVersionLayout(vekString& label, int& x, int& y, vekString& fontName, int& fontSize,
                               int& colour) const override;
};
