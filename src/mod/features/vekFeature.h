#pragma once
// The interface of every geometric feature: its main operation answers the feature's
// bounding box in the parent frame of a coordinate system. Holds no data.

class vekBox;
class vekCoordinateSystem;

class vekFeature
{
public:
    vekFeature() = default;
    vekFeature(const vekFeature&) = default;
    vekFeature& operator=(const vekFeature&) = default;

    // Fills box with the feature's bounding box, taken from the system into its parent
    // frame, and answers it. The default is a default box.
    virtual vekBox& GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const;
    // Kept for derived features that take a hint; nothing here uses it.
    virtual void SetHint(void* hint);
    virtual ~vekFeature();
};
