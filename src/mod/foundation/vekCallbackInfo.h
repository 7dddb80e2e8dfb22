#pragma once
// The record objects pass to each other about an event: a code chosen by the sender,
// one data item, a text (a receiver may write an answer into it) and the sending
// object. Data and object are never owned.

#include "vekString.h"

#include <cstdint>

class vekCallbackInfo
{
public:
    vekCallbackInfo();
    vekCallbackInfo(int id, void* data);
    vekCallbackInfo(void* object, int id, void* data);
    vekCallbackInfo(const vekCallbackInfo& other); // the text is shared as vekString shares
    vekCallbackInfo& operator=(const vekCallbackInfo& other);
    virtual ~vekCallbackInfo();

    virtual void SetObject(void* object);

    int GetId() const { return m_id; }
    void* GetData() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    void* GetObject() const { return m_object; }
    vekString& GetText() { return m_text; }
    const vekString& GetText() const { return m_text; }
    void SetText(const vekString& text) { m_text = text; }
    // Takes id, object, data and text from the other record.
    void Copy(const vekCallbackInfo& other);

private:
    int32_t m_id = 0;
    void* m_data = nullptr;
    vekString m_text;
    void* m_object = nullptr;
};

// The process-wide language callback: translation and the other language requests
// travel through it as records whose id names the request (vekLANGUAGE_TRANSLATE
// translates the text in place). Null until the application installs one; callers skip it while null.
using vekLanguageCallback = int32_t (*)(vekCallbackInfo& info);

void SetLanguageCallback(vekLanguageCallback callback);
vekLanguageCallback GetLanguageCallback();
