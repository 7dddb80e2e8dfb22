#pragma once
// An ordered collection of shared I++ errors: each item is a vekIppRxErrorPTR stored by
// value in the pages of the store and shares its error with the holder it was copied from.

#include "vekClassBase.h"
#include "vekTypedPagedCO.h"

#include <cstdint>

class vekIppRxError;
class vekIppRxErrorPTR;

class vekIppRxErrorPTRCO : public vekClassBase, public vekTypedPagedCO<vekIppRxErrorPTR>
{
public:
    vekIppRxErrorPTRCO();
    // Copies every item of the other, sharing the errors.
    vekIppRxErrorPTRCO(const vekIppRxErrorPTRCO& other);
    vekIppRxErrorPTRCO& operator=(const vekIppRxErrorPTRCO&) = delete;
    // Releases every item (as Shrink and Reset release the items they drop).
    ~vekIppRxErrorPTRCO() override;

    int GetCount() const override;

    // Appends a copy of the holder.
    void Add(const vekIppRxErrorPTR& error);
    // Appends a new holder of the error (which it then shares or owns).
    void Add(vekIppRxError* error);
    // A holder of the item's error; a null holder outside the collection.
    vekIppRxErrorPTR GetAt(int index) const;
    // Removes the item; later items move down one place. Any other index changes nothing.
    void RemoveAt(int index);
    // True when an item's I++ error number equals the number.
    bool ContainsErrorNumber(int32_t number) const;
};
