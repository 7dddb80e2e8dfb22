#pragma once
// One key of the registry, opened to read, write and delete its values.
//
// The registry is a stand-in: keys and values live in the INI file "registry.ini" of the
// per-user configuration folder, one section per key named by its full path
// ("HKEY_CURRENT_USER\Software\Orvane"), value names in double quotes ("@" is a key's default
// value), texts in double quotes with "\\", "\"", "\n" and "\r" escaped, 4-byte numbers as
// "dword:" and eight hexadecimal digits. Key paths and value names match ignoring case.
// A key exists while its section, or a section of a key below it, does. A value name cannot
// hold "=" or a line break, and a written value cannot take more than 2055 characters in
// the file; such writes are refused.
//
// Keys that the system itself keeps are answered from the system's own sources and cannot be
// changed:
//   HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System\CentralProcessor\<n>: "~MHz", the speed
//     of processor n in MHz (4-byte value);
//   HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM: one text value per serial device
//     present, named after the device, giving its path ("ttyUSB0" gives "/dev/ttyUSB0"; see
//     platform::SystemKeys for the names);
//   HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\PerfOS\Performance and
//     ...\PerfProc\Performance: "Disable Performance Counters" is 0, since the process
//     counters are always available here; setting it to 0 succeeds.
// Other keys below HKEY_LOCAL_MACHINE\HARDWARE do not exist.

#include "vekString.h"

#include <cstdint>

// The root keys.
enum vekRegistryRoot : uint32_t
{
    vekHKEY_CLASSES_ROOT = 0x80000000u,
    vekHKEY_CURRENT_USER = 0x80000001u,
    vekHKEY_LOCAL_MACHINE = 0x80000002u,
    vekHKEY_USERS = 0x80000003u,
    vekHKEY_CURRENT_CONFIG = 0x80000005u
};

// Access rights of an opened key.
enum vekRegistryAccess : uint32_t
{
    vekKEY_QUERY_VALUE = 0x0001,
    vekKEY_SET_VALUE = 0x0002,
    vekKEY_CREATE_SUB_KEY = 0x0004,
    vekKEY_READ = 0x20019,
    vekKEY_WRITE = 0x20006,
    vekKEY_ALL_ACCESS = 0xF003F
};

class vekRegistryAccessor
{
public:
    // Opens the sub-key of the root to query and set its values; the flag has no effect.
    vekRegistryAccessor(vekRegistryRoot root, const char* subKey, bool flag);
    // Opens the sub-key with the access rights (vekRegistryAccess bits).
    vekRegistryAccessor(vekRegistryRoot root, uint32_t access, const char* subKey);
    // The root key itself, with every right and without opening anything; the sub-key text
    // is "Empty" and DeleteKey is refused.
    explicit vekRegistryAccessor(vekRegistryRoot root);
    ~vekRegistryAccessor();
    vekRegistryAccessor(const vekRegistryAccessor&) = delete;
    vekRegistryAccessor& operator=(const vekRegistryAccessor&) = delete;

    // The key was opened: it exists (a missing sub-key is not valid) and is not closed.
    bool IsValid() const { return m_open; }
    const vekString& GetSubKey() const { return m_subKey; }

    // The value's text; empty when it is missing, empty, not a text, or the key was not
    // opened to query values.
    vekString GetValue(const char* valueName) const;
    // A 4-byte value; 0 when it is missing or of another kind.
    uint32_t GetDWORD(const char* valueName) const;
    bool HasValue(const char* valueName) const;

    // Sets a text value of the sub-key below the open key (the open key itself for an empty
    // sub-key); an empty value name sets the sub-key's default value. A missing sub-key is
    // created when the key was opened with the right to create sub-keys. True on success.
    bool SetString(const char* subKey, const char* valueName, const char* text);
    // Sets a 4-byte value; needs the right to set values. True on success.
    bool SetDWORD(const char* valueName, uint32_t value);
    // SetDWORD with 1 for true and 0 for false.
    bool SetBool(const char* valueName, bool flag);
    // True when the value existed and was deleted; needs the right to set values.
    bool DeleteValue(const char* valueName);
    // Deletes the accessor's own key; refused (false) for a key that still has keys below it,
    // a key of the system or a root accessor.
    bool DeleteKey();
    // Below the open key: "<type>\shell\open\command" gets the default value
    // "<program> \"%1\" <arguments>" and "<type>\shell\open\ddeexec\Application" the type
    // itself. True when both were written.
    bool RegisterFileType(const char* programPath, const char* arguments, const char* documentType);
    // Closes the key when it is open; the destructor calls it.
    void Close();

    // The INI file that holds the registry; empty when the configuration folder cannot be
    // made.
    static vekString GetRegistryFile();

private:
    vekString m_openKey;          // full path of the open key: root name, then the sub-key
    vekRegistryRoot m_rootKey;
    vekString m_subKey;
    bool m_open = false;
    uint32_t m_access = 0;
    bool m_rootOnly = false;

    void Open(uint32_t access, const char* subKey);
    bool Allows(uint32_t right) const { return m_open && (m_access & right) == right; }
    // Writes the encoded value into the key's section; false for a key of the system, a key
    // that no longer exists, or a name or value the file cannot hold.
    bool WriteValue(const vekString& key, const char* valueName, const vekString& encoded);
};
