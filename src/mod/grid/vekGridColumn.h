#pragma once
// The description of one grid column: its title, the compare function a sort by the column
// uses, and a width that the cell drawing sets when it widens the column for an image.

#include "vekListHeading.h"

class vekGridColumn : public vekListHeading
{
public:
    // Empty title, no compare function, width -1.
    vekGridColumn() = default;
    // Width 0: what the grid gives a column it adds.
    vekGridColumn(const vekString& title, vekCompareFunction compare) : vekListHeading(title, compare, 0) {}
    vekGridColumn(const vekGridColumn& other) = default;
    vekGridColumn& operator=(const vekGridColumn& other) = default;
    ~vekGridColumn() override;
};
