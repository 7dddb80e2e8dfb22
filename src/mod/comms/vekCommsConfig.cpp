/*
 * Reads and writes configuration values either through an installed set of access functions or,
 * without one, in a list held by this process. One mutex covers both the choice of route and the
 * work done on it, so a concurrent Install cannot switch the route in the middle of a call. The
 * typed reads and writes convert to or from text and go through ReadString and WriteString, which
 * take the lock themselves.
 */
#include "vekCommsConfig.h"

#include <mutex>
#include <vector>

namespace {

struct Entry
{
    vekString section;
    vekString key;
    vekString value;
};

// The process store: few keys, compared ignoring case as the configuration file does.
struct Store
{
    std::mutex lock;
    std::vector<Entry> entries;
    vekCommsConfig::Access access{nullptr, nullptr, nullptr};

    // A partly filled access counts as none, so reads and writes cannot end up in different
    // places.
    bool IsInstalled() const { return access.hasSection && access.readString && access.writeString; }

    // The result points into the vector: use it only while holding the lock and before an entry is
    // added or erased.
    Entry* Find(const char* section, const char* key)
    {
        for (Entry& entry : entries)
        {
            if (entry.section == section && entry.key == key)
                return &entry;
        }
        return nullptr;
    }
};

Store& GetStore()
{
    // Built on first use, so calls from other static initialisers find it ready.
    static Store store;
    return store;
}

const char* Safe(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

void vekCommsConfig::Install(const Access& access)
{
    Store& store = GetStore();
    std::lock_guard<std::mutex> guard(store.lock);
    // The entries stay: values written before an Install are hidden by it and show again after
    // Reset.
    store.access = access;
}

void vekCommsConfig::Reset()
{
    Install(Access{nullptr, nullptr, nullptr});
}

bool vekCommsConfig::HasSection(const char* section)
{
    Store& store = GetStore();
    std::lock_guard<std::mutex> guard(store.lock);
    if (store.IsInstalled())
        return store.access.hasSection(Safe(section));
    // Here a section exists only as long as some entry names it.
    for (const Entry& entry : store.entries)
    {
        if (entry.section == Safe(section))
            return true;
    }
    return false;
}

vekString vekCommsConfig::ReadString(const char* section, const char* key, const char* defaultValue)
{
    Store& store = GetStore();
    std::lock_guard<std::mutex> guard(store.lock);
    // The access function runs with the lock held and std::mutex is not recursive, so it must not
    // call back into this class.
    if (store.IsInstalled())
        return store.access.readString(Safe(section), Safe(key), Safe(defaultValue));
    const Entry* entry = store.Find(Safe(section), Safe(key));
    return entry != nullptr ? entry->value : vekString(defaultValue);
}

int vekCommsConfig::ReadInt(const char* section, const char* key, int defaultValue)
{
    const vekString text = ReadString(section, key, "");
    int value = defaultValue;
    // Set again after a failed conversion, so the result does not depend on what GetAsInteger left
    // in value.
    if (!text.IsEmpty() && !text.GetAsInteger(value))
        value = defaultValue;
    return value;
}

bool vekCommsConfig::ReadBool(const char* section, const char* key, bool defaultValue)
{
    vekString text = ReadString(section, key, "");
    // Only blanks are trimmed: " ON " reads true, but a tab beside the word leads to the default.
    text.RemoveLeadingChars(' ');
    text.RemoveTrailingChars(' ');
    if (text == "1" || text == "TRUE" || text == "YES" || text == "ON")
        return true;
    if (text == "0" || text == "FALSE" || text == "NO" || text == "OFF")
        return false;
    return defaultValue;
}

void vekCommsConfig::WriteString(const char* section, const char* key, const char* value)
{
    Store& store = GetStore();
    std::lock_guard<std::mutex> guard(store.lock);
    if (store.IsInstalled())
    {
        store.access.writeString(Safe(section), Safe(key), Safe(value));
        return;
    }
    if (Entry* entry = store.Find(Safe(section), Safe(key)))
        entry->value = Safe(value);
    else
        store.entries.push_back(Entry{vekString(Safe(section)), vekString(Safe(key)), vekString(Safe(value))});
}

void vekCommsConfig::WriteInt(const char* section, const char* key, int value)
{
    WriteString(section, key, vekString(value).GetString());
}

void vekCommsConfig::WriteBool(const char* section, const char* key, bool value)
{
    WriteString(section, key, value ? "true" : "false");
}

void vekCommsConfig::RemoveKey(const char* section, const char* key)
{
    Store& store = GetStore();
    std::lock_guard<std::mutex> guard(store.lock);
    for (auto it = store.entries.begin(); it != store.entries.end(); ++it)
    {
        if (it->section == Safe(section) && it->key == Safe(key))
        {
            store.entries.erase(it);
            return;
        }
    }
}
