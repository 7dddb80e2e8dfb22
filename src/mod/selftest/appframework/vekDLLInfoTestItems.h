#pragma once
// Module facts made from an item number, each of the seven texts different for different
// numbers, for the tests of the module-facts collection and iterator.

#include "vekDLLInfo.h"

inline vekDLLInfo MakeDLLInfoItem(int i)
{
    vekDLLInfo info;
    vekString text;
    text.Format("Description %d", i);
    info.SetDescription(text);
    text.Format("%d.%d.%d", i, i + 1, i + 2);
    info.SetFileVersion(text);
    text.Format("Product %d", i);
    info.SetProductName(text);
    text.Format("%d.0", i);
    info.SetProductVersion(text);
    text.Format("January %02d, 2020 10:%02d:%02d", i % 28 + 1, i % 60, i / 60);
    info.SetDateStamp(text);
    text.Format("%d", 1000 + i);
    info.SetSize(text);
    text.Format("/usr/lib/libtest%d.so", i);
    info.SetPath(text);
    return info;
}
