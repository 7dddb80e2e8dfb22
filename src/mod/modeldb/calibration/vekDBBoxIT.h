#pragma once
// Walks a vekDBBoxCO by the base iterator's rules: from before the first box, each box
// once in index order.
#include "vekTypedIT.h"

class vekDBBox;
class vekDBBoxCO;

class vekDBBoxIT : public vekTypedIT<vekDBBoxCO>
{
public:
    explicit vekDBBoxIT(vekDBBoxCO* collection, int mode = PLAIN);
    ~vekDBBoxIT() override;
    // False without a collection; otherwise the forward index + 1, true while below the count.
    bool Next() override;
    // The box at the forward index, or null outside the collection.
    vekDBBox* GetCurrent() const;
    int GetIndex() const { return m_forwardIndex; }
};
