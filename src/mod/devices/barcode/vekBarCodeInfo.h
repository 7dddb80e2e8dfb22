#pragma once
// The notification of a read barcode: callback id ID, the item's tag as text, and a copy
// of the item.

#include "vekBarCodeItem.h"
#include "vekCallbackInfo.h"

class vekBarCodeInfo : public vekCallbackInfo, public vekBarCodeItem
{
public:
    static constexpr int ID = 10001;

    explicit vekBarCodeInfo(const vekBarCodeItem& item);
    ~vekBarCodeInfo() override;
};
