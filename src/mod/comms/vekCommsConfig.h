#pragma once
// The configuration values that the communication classes read and write: the I++ port
// keys of section "SERVER" and the per-port sections of the serial lines. Until the
// program's configuration file is wired in through Install, the values live in a store of
// this process that starts empty, so every read answers its default.

#include "vekString.h"

class vekCommsConfig
{
public:
    // Reading and writing of the configuration file, given by its owner.
    struct Access
    {
        bool (*hasSection)(const char* section);
        vekString (*readString)(const char* section, const char* key, const char* defaultValue);
        void (*writeString)(const char* section, const char* key, const char* value);
    };

    vekCommsConfig() = delete;

    // Routes every read and write through the given functions; an access with a null
    // function (or Reset) goes back to the process store.
    static void Install(const Access& access);
    static void Reset();

    static bool HasSection(const char* section);
    // The key's text; the default when the key is missing.
    static vekString ReadString(const char* section, const char* key, const char* defaultValue);
    // The first integer of the key's text; the default when the key is missing or holds none.
    static int ReadInt(const char* section, const char* key, int defaultValue);
    // "1", "TRUE", "YES", "ON" read true, "0", "FALSE", "NO", "OFF" false (ignoring case);
    // any other text, or a missing key, gives the default.
    static bool ReadBool(const char* section, const char* key, bool defaultValue);
    static void WriteString(const char* section, const char* key, const char* value);
    static void WriteInt(const char* section, const char* key, int value);
    // Writes "true" or "false".
    static void WriteBool(const char* section, const char* key, bool value);
    // Removes a key from the process store (tests put back what they changed); nothing
    // once a configuration file is installed.
    static void RemoveKey(const char* section, const char* key);
};
