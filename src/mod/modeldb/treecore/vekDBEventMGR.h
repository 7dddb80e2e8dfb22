#pragma once
// The hooks through which the tree view asks the database what to do: label edits, the text
// and pattern to edit, context menus, commands, drops and events. The program derives its
// own event manager and supplies the pure operations; the base gives the defaults.

#include "vekString.h"

class vekCallbackInfo;
class vekDBMenuDef;
class vekStringArray;
class vekTree;

// Event code of a drop's outcome, sent through the dragged node.
constexpr int vekTREE_DROP_RESULT = 10019;

class vekDBEventMGR
{
public:
    vekDBEventMGR() = default;
    vekDBEventMGR(const vekDBEventMGR&) = delete;
    vekDBEventMGR& operator=(const vekDBEventMGR&) = delete;
    virtual ~vekDBEventMGR();

    // A node of a selectable type was selected, or asked to be.
    virtual bool OnSelect(vekTree* node) = 0;
    virtual int ObjectHook(void* object) = 0;
    virtual void PlainHook() = 0;
    // After an edited label was handed to the node.
    virtual void OnNodeEdited(vekTree* node) = 0;
    virtual void OnNodeNotify(void*) {}
    // The node data lets label or value be edited (data-mask bit vekTREEDATA_LABEL_EDIT or vekTREEDATA_VALUE_EDIT).
    virtual bool CanEditLabel(const vekTree* node);
    virtual int HandleEvent(vekCallbackInfo&) { return 0; }
    virtual int HandleRangeEvent(vekCallbackInfo&) { return 0; }
    virtual int HandleTreeEvent(vekCallbackInfo& info) = 0;
    // A non-empty text goes to the node data's SetFromText; then OnNodeEdited for a node.
    virtual void OnLabelEdited(vekTree* node, const vekString& text);
    virtual bool UseValidation() { return true; }
    // The node data's display text.
    virtual vekString GetEditText(const vekTree* node);
    // The node's menu and attribute menu; whether the menu holds anything.
    virtual bool BuildContextMenu(vekTree* node, vekDBMenuDef* menu);
    // False: the tree view handles the command itself.
    virtual bool OnCommand(vekTree*, int) { return false; }
    // The target, when it accepts drops, decides; "already in" and "cannot be dropped"
    // outcomes are sent through the dragged node as event vekTREE_DROP_RESULT.
    virtual void OnDrop(vekTree* dragged, vekTree* target, int extra);
    virtual int GetEditor(vekTree*) { return 0; }
    // The values to choose from when editing a node whose node data's edit mode is not 0 (the
    // tree view then edits it with a combo box); false, the default, for plain text editing.
    virtual bool GetChoiceList(const vekTree*, vekStringArray&) { return false; }
    // The node data's edit pattern text.
    virtual vekString GetValidationPattern(const vekTree* node);
};
