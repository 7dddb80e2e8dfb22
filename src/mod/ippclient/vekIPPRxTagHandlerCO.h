#pragma once
// The parsed response lines of one command that wait to be applied, in arrival order;
// owns them.

#include "vekIPPRxOwnedPtrs.h"
#include "vekIPPRxTagHandler.h"

#include <memory>

class vekIPPRxTagHandlerCO : public vekIPPRxOwnedPtrs<vekIPPRxTagHandler>
{
public:
    vekIPPRxTagHandlerCO();
    vekIPPRxTagHandlerCO(const vekIPPRxTagHandlerCO&) = delete;
    vekIPPRxTagHandlerCO& operator=(const vekIPPRxTagHandlerCO&) = delete;
    ~vekIPPRxTagHandlerCO() override;

    // Appends and takes ownership; answers the index.
    int Add(std::unique_ptr<vekIPPRxTagHandler> response);
    // Deletes the item.
    void RemoveAt(int index);
    void RemoveFirst();
    // False when empty.
    bool GetFirst(vekIPPRxTagHandler*& response) const;
    // Appends a new parse of the line of every item of the other queue.
    void CopyFrom(const vekIPPRxTagHandlerCO& other);
};
