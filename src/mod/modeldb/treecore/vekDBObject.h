#pragma once
// Root of everything in the model database: a type mask of node types, a word of object
// flags that the tree view and the drop rules read, a cached bounding box, an owned display
// object, an optional attributes record (colour, text, menu extensions) created on first use,
// and the standard context menu. Also the process-wide "DBObject.log" and status callback.
// User-interface thread only.

#include "vekCoordinate.h"
#include "vekMask.h"
#include "vekString.h"

#include <cstdint>
#include <memory>

class vekCallbackInfo;
class vekColor;
class vekDBAttributes;
class vekDBDisplayObject;
class vekDBMenuDef;
class vekFile;
class vekMenuDef;

// Status texts go out through this function (the record has id 29 and the text).
using vekDBStatusCallback = int32_t (*)(vekCallbackInfo& info);

// Object flags.
constexpr int vekDBSTATE_SELECTED = 0x01;
constexpr int vekDBSTATE_SELECTABLE = 0x02;
constexpr int vekDBSTATE_VISIBLE = 0x08;
constexpr int vekDBSTATE_EXCLUSIVE = 0x40;
constexpr int vekDBSTATE_DETACH_ONLY = 0x80;
constexpr int vekDBSTATE_ACCEPTS_DROPS = 0x100;
constexpr int vekDBSTATE_DRAGGABLE = 0x200;
constexpr int vekDBSTATE_NOSAVE = 0x800;
constexpr int vekDBSTATE_EXPANDED = 0x2000;
constexpr int vekDBSTATE_EXTENDED = 0x4000;

// Commands of the standard context menu.
constexpr int vekDBCMD_EXPAND = 30001;
constexpr int vekDBCMD_SELECT = 30017;
constexpr int vekDBCMD_PROPERTIES = 30024;
constexpr int vekDBCMD_DESELECT_ALL = 30032;
constexpr int vekDBCMD_SELECT_ALL = 30034;

class vekDBObject
{
public:
    explicit vekDBObject(const vekMask& type);
    vekDBObject& operator=(const vekDBObject&) = delete;
    // Deletes the attributes and the display object and asks the current view to redraw.
    virtual ~vekDBObject();

    // Deletes the display object and requests a redraw of the current view.
    virtual void Invalidate();
    // Extends the caller's box (min in/out, max in/out) by the object's own box, recomputing
    // it first when dirty or no longer current. Start with min 1e9 and max -1e9 in each coordinate. True.
    virtual bool GetBoundingBox(vekCoordinate& min, vekCoordinate& max);
    virtual bool ReservedQuery2(int) { return false; }
    // The standard context menu: "Expand", "Select", a "Branch" submenu when the children
    // are selectable and not exclusive, and a separator.
    virtual void BuildMenu(vekDBMenuDef& menu);
    // The attributes' own menu in place of the menu's content, or the handler's items added.
    virtual void AddAttributeMenu(vekMenuDef& menu);
    virtual void SetMask(const vekMask& type);
    // Hands the command to the attributes' menu handler when there is one; true.
    virtual bool OnCommand(int command);
    virtual void ReservedHook7(int, void*) {}
    // The attributes hold a menu definition.
    virtual bool HasOwnMenu() const;
    virtual void AssignFlags(int flags);
    virtual void ToggleFlags(int bits);
    virtual void SetFlags(int bits, bool on);
    virtual bool IsVisible() const;
    // vekDBSTATE_SELECTABLE, whatever the kind.
    virtual bool CanSelect(int kind) const;
    // Toggles vekDBSTATE_SELECTED; answers the new state (the base does not look at
    // vekDBSTATE_SELECTABLE).
    virtual bool ToggleSelected(bool redraw);
    // ComputeBounds, Invalidate, then the bounds are clean.
    virtual void RecalculateBounds();
    virtual bool GetMark() const { return m_mark; }
    virtual void SetMark(bool mark) { m_mark = mark; }
    virtual bool AreChildrenExclusive() const { return false; }
    virtual bool AreChildrenSelectable() const { return false; }
    // 16385 with vekDBSTATE_EXTENDED, else 0.
    virtual int GetExtendedState() const;
    // Classes with geometry set their minimum and maximum here.
    virtual void ComputeBounds() {}
    // False when the stored box no longer fits the object's geometry, which changed without
    // the object being told (a measured shape's feature values are set directly); the next
    // GetBoundingBox then recalculates it as if it were dirty.
    virtual bool AreBoundsCurrent() const { return true; }

    const vekMask& GetMask() const { return m_type; }
    void AssignMask(const vekMask& type) { SetMask(type); }
    int GetFlags() const { return m_flags; }
    bool IsSelected() const { return (m_flags & vekDBSTATE_SELECTED) != 0; }
    // Sets or clears vekDBSTATE_SELECTABLE; selects an unselected object when select is true. Answers whether
    // the object was selectable before.
    bool SetSelectable(bool on, bool select);
    void SetSelected(bool on);

    bool HasDisplayObject() const { return GetDisplayObject() != nullptr; }
    vekDBDisplayObject* GetDisplayObject() const;
    // Takes ownership; the previous display object is deleted.
    void SetDisplayObject(vekDBDisplayObject* display);
    void MarkBoundsDirty() { m_boundsDirty = true; }
    const vekCoordinate& GetMinimum() const;
    const vekCoordinate& GetMaximum() const;

    vekDBAttributes* GetAttributes() const;
    vekDBAttributes& EnsureAttributes();
    bool HasAttribute(int bit) const;
    void CopyAttributes(const vekDBAttributes& attributes);
    // The object has no attributes record any more.
    void DropAttributes();
    void SetAttributeColour(const vekColor& colour);

    int GetMenuContext() const { return m_menuContext; }
    void SetMenuContext(int context) { m_menuContext = context; }

    // The type table's name of a mask (upper case when option is not 0).
    static vekString GetTypeText(const vekMask& type, int option);

    // Opens the log for appending (created when missing) and answers it. A log that cannot
    // be written is reported once and stays closed (null).
    static vekFile* OpenLog(const char* fileName = "DBObject.log");
    // Writes the text and "\r\n" to the open log; nothing while it is closed.
    static void Log(const char* text);
    static void CloseLog();
    static vekDBStatusCallback SetStatusCallback(vekDBStatusCallback callback);
    static void SendStatus(const char* text);
    static int GetOptionValue();
    static void SetOptionValue(int value);

protected:
    // Copies menu context, box, type and flags; no display object, mark off, bounds dirty,
    // attributes copied when the other has them.
    vekDBObject(const vekDBObject& other);

    void SetBounds(const vekCoordinate& minimum, const vekCoordinate& maximum);

private:
    // What few objects have (attributes, display object, box) lives in one block apart,
    // made on first use; objects by the million (tree nodes and their data) stay small.
    struct Extras;

    // The fields a walk reads first come first; the small ones last, where a derived class
    // can put its own small fields in the padding. No box: the empty box, minimum 1e9 and
    // maximum -1e9.
    vekMask m_type;
    std::unique_ptr<Extras> m_extras;
    int m_flags = vekDBSTATE_VISIBLE;
    int m_menuContext = -1;
    bool m_boundsDirty = true;
    bool m_mark = false;

    Extras& EnsureExtras();
};
