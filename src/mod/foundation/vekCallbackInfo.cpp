/*
 * Implements the event record and the process-wide slot for the language callback. Copying a
 * record copies its data and object pointers as they are, so both records refer to the same things
 * and the sender must keep those alive while either is in use.
 */
#include "vekCallbackInfo.h"

#include <atomic>

vekCallbackInfo::vekCallbackInfo() = default;

vekCallbackInfo::vekCallbackInfo(int id, void* data)
    : m_id(id)
    , m_data(data)
{
}

vekCallbackInfo::vekCallbackInfo(void* object, int id, void* data)
    : m_id(id)
    , m_data(data)
    , m_object(object)
{
}

vekCallbackInfo::vekCallbackInfo(const vekCallbackInfo& other)
    : m_id(other.m_id)
    , m_data(other.m_data)
    , m_text(other.m_text)
    , m_object(other.m_object)
{
}

vekCallbackInfo& vekCallbackInfo::operator=(const vekCallbackInfo& other)
{
    // Copy also handles self-assignment.
    Copy(other);
    return *this;
}

vekCallbackInfo::~vekCallbackInfo() = default;

void vekCallbackInfo::SetObject(void* object)
{
    m_object = object;
}

void vekCallbackInfo::Copy(const vekCallbackInfo& other)
{
    if (&other == this)
        return;
    m_id = other.m_id;
    m_object = other.m_object;
    m_data = other.m_data;
    m_text = other.m_text;
}

// Installed once at start-up and read from any thread that reports or translates.
static std::atomic<vekLanguageCallback> s_languageCallback{nullptr};

void SetLanguageCallback(vekLanguageCallback callback)
{
    s_languageCallback.store(callback);
}

vekLanguageCallback GetLanguageCallback()
{
    // Test and call the one pointer returned here; a second load could give a different callback,
    // or null.
    return s_languageCallback.load();
}
