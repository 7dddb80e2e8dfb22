/*
 * Fills the notification from its own copy of the item.
 */
#include "vekBarCodeInfo.h"

vekBarCodeInfo::vekBarCodeInfo(const vekBarCodeItem& item) : vekCallbackInfo(ID, nullptr), vekBarCodeItem(item)
{
    SetText(item.GetTag());
}

vekBarCodeInfo::~vekBarCodeInfo() = default;
