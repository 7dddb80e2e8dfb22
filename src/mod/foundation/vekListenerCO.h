#pragma once
// Listeners to broadcast to, held by plain pointer (not owned): a listener removes
// itself before it is destroyed. Grows by 8 slots.

#include "vekContainer.h"

class vekCallbackInfo;
class vekListener;

class vekListenerCO : public vekContainer
{
public:
    vekListenerCO();
    vekListenerCO(const vekListenerCO&) = delete;
    vekListenerCO& operator=(const vekListenerCO&) = delete;
    // Frees the array only.
    ~vekListenerCO() override;

    void Expand() override;
    // Drops the listeners from index n on; never raises the count.
    void Shrink(int n) override;

    // Appends the listener (the same one twice is notified twice); always true.
    bool Add(vekListener* listener);
    // The listener at index; null for an index outside the collection.
    vekListener* GetAt(int index) const;
    // Removes the first slot holding the listener, later ones move down; answers the count.
    int Remove(const vekListener* listener);
    // OnNotify of every listener in index order with the one record; answers the count.
    // Listeners added during the broadcast are notified too.
    int Notify(vekCallbackInfo& info);
    // Notify with a record (id, data) made for the call.
    void NotifyCode(int id, void* data);

private:
    vekListener** m_items = nullptr;
};
