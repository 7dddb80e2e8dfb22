#pragma once
// Reader of nested named sections: a cursor on one current section that moves into its
// children and back to its parent, reads typed values of named children, the current
// section's name, text and attributes. The counterpart of vekDataSaver; the application
// installs a factory (SetDataLoaderFactory).

#include <cstdint>

class vekProperty;
class vekString;

class vekDataLoader
{
public:
    vekDataLoader() = default;
    vekDataLoader(const vekDataLoader&) = delete;
    vekDataLoader& operator=(const vekDataLoader&) = delete;

    // Makes the occurrence-th child section of that name current (counted from 1); false,
    // and no move, when there is none.
    virtual bool EnterChild(const char* name, int occurrence) = 0;
    // Makes the child section at the position current (counted from 1); false when none.
    virtual bool EnterChildAt(int position) = 0;
    // EnterChild with occurrence 1.
    virtual bool EnterSection(const char* name) = 0;
    // The value of the named child section; false when it is missing or does not convert.
    virtual bool ReadBool(const char* name, bool& value) = 0;
    virtual bool ReadDouble(const char* name, double& value) = 0;
    virtual bool ReadInt(const char* name, int32_t& value) = 0;
    virtual bool ReadString(const char* name, vekString& value) = 0;
    // Reads a typed property value written by WriteProperty.
    virtual bool ReadProperty(vekProperty& property) = 0;
    // Makes the parent of the current section current; false at the root.
    virtual bool LeaveSection() = 0;
    virtual void GetSectionName(vekString& name) = 0;
    virtual void GetSectionText(vekString& text) = 0;
    // An attribute of the current section; false when absent.
    virtual bool GetAttribute(const char* name, vekString& value) = 0;
    virtual ~vekDataLoader();
};

// (file name) -> a new reader owned by the caller, or null.
using vekDataLoaderFactory = vekDataLoader* (*)(const char* fileName);

// A new reader from the installed factory; null when none is installed or it refuses.
vekDataLoader* CreateDataLoader(const char* fileName);
// Installs the factory (null removes it) and answers the previous one.
vekDataLoaderFactory SetDataLoaderFactory(vekDataLoaderFactory factory);
