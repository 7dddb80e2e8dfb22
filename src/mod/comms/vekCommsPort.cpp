/*
 * Reset clears only the pending text; OnRecord notifies listeners of the given text without
 * touching m_text.
 */
#include "vekCommsPort.h"

#include "vekCallbackInfo.h"

vekCommsPort::vekCommsPort() = default;

vekCommsPort::~vekCommsPort() = default;

void vekCommsPort::Reset()
{
    m_text.Clear();
}

void vekCommsPort::OnRecord(const vekString& text)
{
    vekCallbackInfo info(this, NOTIFY_RECORD, this);
    info.SetText(text);
    Notify(info);
}
