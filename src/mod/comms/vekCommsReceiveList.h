#pragma once
// Hands the notifications of a serial port from its worker threads over to the
// user-interface thread: OnNotify stores a copy under a lock, HasNext and GetNext take
// them out in order. Once every stored notification has been read the store is emptied,
// so a long-running port does not accumulate them.

#include "vekCallbackInfoCO.h"
#include "vekListener.h"
#include "vekThreadCriticalSection.h"

#include <cstdint>

class vekListenerCO;

class vekCommsReceiveList : public vekListener
{
public:
    // Registers itself with the port's listeners; the owner removes it from them before
    // deleting it.
    explicit vekCommsReceiveList(vekListenerCO& listeners);
    ~vekCommsReceiveList() override;

    void OnNotify(vekCallbackInfo& info) override;
    bool HasNext();
    // Copies the next notification into `info`; false (info unchanged) when none waits.
    bool GetNext(vekCallbackInfo& info);

private:
    vekThreadCriticalSection m_lock;
    vekCallbackInfoCO m_notifications;
    int32_t m_readIndex = 0;
};
