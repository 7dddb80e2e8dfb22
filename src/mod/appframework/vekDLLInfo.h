#pragma once
// The version facts of one program file: description, file version, product name and
// product version from its version data, its modification time and size from the file
// system, and the path it was loaded from (set only when the file has version data).

#include "vekString.h"

class vekDLLInfo
{
public:
    vekDLLInfo() = default;
    // Loads the facts of the file.
    explicit vekDLLInfo(const vekString& path);
    vekDLLInfo(const vekDLLInfo& other) = default;
    vekDLLInfo& operator=(const vekDLLInfo& other) = default;

    // Without version data the four version fields and the path keep their values; the date
    // and size are "?" when the file's status cannot be read.
    void Load(const vekString& path);

    const vekString& GetDescription() const { return m_description; }
    const vekString& GetFileVersion() const { return m_version; }
    const vekString& GetProductName() const { return m_productName; }
    const vekString& GetProductVersion() const { return m_productVersion; }
    // "Month dd, yyyy hh:mm:ss" in local time, English month names whatever the locale.
    const vekString& GetDateStamp() const { return m_fileModDate; }
    // The size in bytes as a decimal number.
    const vekString& GetSize() const { return m_fileSize; }
    const vekString& GetPath() const { return m_fileName; }
    void SetDescription(const vekString& text) { m_description = text; }
    void SetFileVersion(const vekString& text) { m_version = text; }
    void SetProductName(const vekString& text) { m_productName = text; }
    void SetProductVersion(const vekString& text) { m_productVersion = text; }
    void SetDateStamp(const vekString& text) { m_fileModDate = text; }
    void SetSize(const vekString& text) { m_fileSize = text; }
    void SetPath(const vekString& text) { m_fileName = text; }

    // All seven fields equal ignoring case and white space.
    bool operator==(const vekDLLInfo& other) const;
    bool operator!=(const vekDLLInfo& other) const { return !(*this == other); }

private:
    vekString m_description;
    vekString m_version;
    vekString m_productName;
    vekString m_productVersion;
    vekString m_fileModDate;
    vekString m_fileSize;
    vekString m_fileName;
};
