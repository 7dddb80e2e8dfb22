#pragma once
// The base of the measured-shape nodes: a tree node with two free texts and the
// catalogue-geometry flag. A measured node becomes selectable and selected whenever it is
// given a parent. Nodes of this kind are made by code only, never by class name.

#include "vekTree.h"

class vekDataSaver;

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

protected:
    // "Color", "Material" and "Texture": the value text of the child so labelled, each as a
    // text element of that name; a missing child writes nothing.
    void WriteDisplayChildren(vekDataSaver& saver) const;

private:
    vekString m_primaryText;
    vekString m_secondaryText;
    bool m_catalogueGeometry = false;
};
