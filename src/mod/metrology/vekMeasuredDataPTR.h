#pragma once
// A smart pointer to a measured item: holds one reference while it lives.

#include "vekSmartPTR.h"

class vekMeasuredData;

class vekMeasuredDataPTR : public vekSmartPTR
{
public:
    // Takes a reference on the item (null allowed).
    explicit vekMeasuredDataPTR(vekMeasuredData* item = nullptr);
    vekMeasuredDataPTR(const vekMeasuredDataPTR& other);
    vekMeasuredDataPTR& operator=(const vekMeasuredDataPTR& other);
    void Assign(const vekMeasuredDataPTR& other) { *this = other; }
    // Releases the item.
    ~vekMeasuredDataPTR() override;

    // A new pointer to the same item; the caller deletes it.
    vekMeasuredDataPTR* Clone() const override;
    vekMeasuredData* GetData() const { return m_item; }

private:
    vekMeasuredData* m_item;
};
