#pragma once
// Writer of nested named sections with typed values and attributes: the lower layer of
// saving objects. Sections are opened below the current one and closed in reverse order.
// The application installs a factory (SetDataSaverFactory) so that the library creates
// writers without knowing their classes.

#include <cstdint>

class vekConfig;
class vekProperty;
class vekString;

class vekDataSaver
{
public:
    vekDataSaver() = default;
    vekDataSaver(const vekDataSaver&) = delete;
    vekDataSaver& operator=(const vekDataSaver&) = delete;

    // Opens a child section of the current one and makes it current.
    virtual void BeginSection(const char* name) = 0;
    // A child section holding the value as text ("%u").
    virtual void WriteUnsigned(const char* name, uint32_t value) = 0;
    // A child section describing a configuration accessor: its file name, section name and
    // valid flag.
    virtual void WriteConfig(const char* name, const vekConfig& config) = 0;
    virtual void WriteBool(const char* name, bool value) = 0;
    virtual void WriteDouble(const char* name, double value) = 0;
    virtual void WriteInt(const char* name, int32_t value) = 0;
    virtual void WriteString(const char* name, const vekString& text) = 0;
    // A child section that marks a missing value.
    virtual void WriteNull(const char* name) = 0;
    // A section holding a typed property value.
    virtual void WriteProperty(const vekProperty& property) = 0;
    // An attribute of the current section.
    virtual void SetAttribute(const char* name, const char* value) = 0;
    // Closes the current section; its parent becomes current.
    virtual void EndSection() = 0;
    virtual ~vekDataSaver();
};

// (file name, root name) -> a new writer owned by the caller, or null.
using vekDataSaverFactory = vekDataSaver* (*)(const char* fileName, const char* rootName);

// A new writer from the installed factory; null when none is installed or it refuses.
vekDataSaver* CreateDataSaver(const char* fileName, const char* rootName);
// Installs the factory (null removes it) and answers the previous one.
vekDataSaverFactory SetDataSaverFactory(vekDataSaverFactory factory);
