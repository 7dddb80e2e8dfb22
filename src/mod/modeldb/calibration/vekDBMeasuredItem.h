#pragma once
// The base of the measured-shape nodes: a tree node with two free texts and the
// catalogue-geometry flag. A measured node becomes selectable and selected whenever it is
// given a parent. Nodes of this kind are made by code only, never by class name.

#include "vekTree.h"

class vekDataSaver;
class vekDBMenuDef;
class vekFeature;
class vekVector;

class vekDBMeasuredItem : public vekTree
{
public:
    // A node labelled with the name and typed with the mask that knows its parent without
    // being one of its children: the caller adds it (AddChild), which reports the event.
    vekDBMeasuredItem(const vekString& name, const vekMask& type, vekTree* parent);
    vekDBMeasuredItem(const vekDBMeasuredItem&) = delete;
    vekDBMeasuredItem& operator=(const vekDBMeasuredItem&) = delete;
    ~vekDBMeasuredItem() override;

    void SetTexts(const vekString& primary, const vekString& secondary);
    const vekString& GetPrimaryText() const { return m_primaryText; }
    const vekString& GetSecondaryText() const { return m_secondaryText; }
    // Set once the shape's colour, material and texture came from catalogue geometry; never
    // cleared.
    void MarkCatalogueGeometry() { m_catalogueGeometry = true; }
    bool IsCatalogueGeometry() const { return m_catalogueGeometry; }

    // The tree's SetParent, then the node is made selectable and selected.
    void SetParent(vekTree* node) override;

    // The feature this node is; null for a node that is none (a mesh collection).
    virtual const vekFeature* GetFeature() const { return nullptr; }
    // The axis-aligned box of the node's geometry: the extent of all eight corners of its
    // feature's bounding box. False, bounds untouched, when the node has no feature.
    virtual bool GetExtent(vekCoordinate& minimum, vekCoordinate& maximum) const;

    // A node with a feature: the stored box becomes the node's extent (the empty box when it
    // has none), replacing what was there. Nodes without a feature keep their own box.
    void ComputeBounds() override;
    // A node with a feature: the stored box is exactly its extent. A shape whose feature
    // values changed since its box was computed answers false, so its box follows the shape.
    bool AreBoundsCurrent() const override;

protected:
    // "Color", "Material" and "Texture": the value text of the child so labelled, each as a
    // text element of that name; a missing child writes nothing.
    void WriteDisplayChildren(vekDataSaver& saver) const;
    // Element of that name with the doubles "I", "J" and "K".
    static void WriteAxis(vekDataSaver& saver, const char* name, const vekVector& axis);
    // Elements "Location" (X, Y, Z), "MajorAxis" and "MinorAxis" (I, J, K each).
    static void WritePlacement(vekDataSaver& saver, const vekCoordinate& location, const vekVector& majorAxis,
                               const vekVector& minorAxis);
    // The shapes' context menu: the one item "Properties...".
    static void BuildPropertiesMenu(vekDBMenuDef& menu);
    // The parent is drawable, or the node has none.
    bool IsParentDrawable() const { return GetParent() == nullptr || GetParent()->IsVisible(); }

private:
    vekString m_primaryText;
    vekString m_secondaryText;
    bool m_catalogueGeometry = false;
};
