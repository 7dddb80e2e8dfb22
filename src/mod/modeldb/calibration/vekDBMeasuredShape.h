#pragma once
// What every measured shape node has in common: it is a measured item first and its
// feature second, its feature is its geometry (so its stored box encloses all eight corners
// of the feature's bounding box and follows every change of it, see vekDBMeasuredItem), and
// it takes a feature's values whole. Shapes that offer "Properties..." say so when made:
// their context menu is that one item, and every command counts as handled and changes
// nothing.

#include "vekDBMenuDef.h"
#include "vekDBMeasuredItem.h"

template <class Feature>
class vekDBMeasuredShape : public vekDBMeasuredItem, public Feature
{
public:
    vekDBMeasuredShape(const vekDBMeasuredShape&) = delete;
    vekDBMeasuredShape& operator=(const vekDBMeasuredShape&) = delete;
    ~vekDBMeasuredShape() override = default;

    // The feature's values.
    void AssignFeature(const Feature& feature) { Feature::operator=(feature); }
    const vekFeature* GetFeature() const override { return this; }

    void BuildMenu(vekDBMenuDef& menu) override
    {
        if (m_propertiesMenu)
            BuildPropertiesMenu(menu);
        else
            vekDBMeasuredItem::BuildMenu(menu);
    }
    bool OnCommand(int command) override { return m_propertiesMenu || vekDBMeasuredItem::OnCommand(command); }

    using vekDBObject::GetBoundingBox;
    using Feature::GetBoundingBox;

protected:
    // The feature with its defaults; the parent is only remembered (see vekDBMeasuredItem).
    vekDBMeasuredShape(const vekString& name, const vekMask& type, vekTree* parent, bool propertiesMenu)
        : vekDBMeasuredItem(name, type, parent), m_propertiesMenu(propertiesMenu)
    {
    }

private:
    bool m_propertiesMenu;
};
