#pragma once
// A string array that invents names not yet among its items.

#include "vekStringArray.h"

class vekNameArray : public vekStringArray
{
public:
    // out = name, made unique by a "_<number>" ending when the array already holds it:
    // a name ending in "_<digit>" continues from that digit, any other from 1, counting
    // up until the result is not held. A blank name is answered unchanged. The array is
    // not changed.
    void MakeUniqueName(const vekString& name, vekString& out) const;
};
