#pragma once
// Walk over a vekHeadAngleCO. The count is read at every step, so head angles added after
// the iterator was made are visited too.

#include "vekTypedIT.h"

class vekHeadAngle;
class vekHeadAngleCO;

class vekHeadAngleIT : public vekTypedIT<vekHeadAngleCO>
{
public:
    explicit vekHeadAngleIT(vekHeadAngleCO& collection);

    // The head angle at GetPosition(), which must lie inside the collection.
    vekHeadAngle& GetHeadAngle() const;
};
