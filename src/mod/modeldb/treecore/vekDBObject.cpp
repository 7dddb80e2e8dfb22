/*
 * Implements the common behaviour of database objects: state flags, a bounding box, a context
 * menu, optional attributes and an owned display object. Attributes, display and box live in an
 * extras record created on first need, so readers must expect it to be absent. Asking for the
 * bounding box recomputes stale bounds, which also discards the display object and requests a
 * redraw. The process-wide log, status callback and option value are kept here as well, shared by
 * all objects.
 */
#include "vekDBObject.h"

#include "vekCallbackInfo.h"
#include "vekColor.h"
#include "vekDBAttributes.h"
#include "vekDBDisplayObject.h"
#include "vekDBMenuDef.h"
#include "vekDBMenuHandler.h"
#include "vekDBTypeTable.h"
#include "vekDBView.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekUtils.h"
#include "vekXMLLibrary.h"

#include <algorithm>

namespace
{
// An object without bounds reports a minimum of 1e9 and a maximum of -1e9 on each axis. Merging
// such an inverted box changes nothing as long as the caller's values lie within that range.
constexpr double EMPTY_BOX = 1e9;

std::unique_ptr<vekFile> s_log;
vekDBStatusCallback s_statusCallback = nullptr;
int s_optionValue = 0;
} // namespace

// Owns the three optional parts; each pointer may be null on its own, even when the record exists.
struct vekDBObject::Extras
{
    struct Bounds
    {
        vekCoordinate minimum;
        vekCoordinate maximum;
    };

    std::unique_ptr<vekDBAttributes> attributes;
    std::unique_ptr<vekDBDisplayObject> display;
    std::unique_ptr<Bounds> bounds;
};

vekDBObject::Extras& vekDBObject::EnsureExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

vekDBAttributes* vekDBObject::GetAttributes() const
{
    return m_extras ? m_extras->attributes.get() : nullptr;
}

vekDBDisplayObject* vekDBObject::GetDisplayObject() const
{
    return m_extras ? m_extras->display.get() : nullptr;
}

vekDBObject::vekDBObject(const vekMask& type) : m_type(type)
{
}

// The display object is not copied, as it belongs to one object only; the copy starts without one.
// The extras record is created only if the other object has bounds or attributes.
vekDBObject::vekDBObject(const vekDBObject& other)
    : m_type(other.m_type), m_flags(other.m_flags), m_menuContext(other.m_menuContext)
{
    if (other.m_extras && other.m_extras->bounds)
        EnsureExtras().bounds = std::make_unique<Extras::Bounds>(*other.m_extras->bounds);
    if (other.GetAttributes() != nullptr)
        EnsureExtras().attributes = std::make_unique<vekDBAttributes>(*other.GetAttributes());
}

vekDBObject::~vekDBObject()
{
    if (m_extras)
        m_extras->attributes.reset();
    // The qualified name picks this class's version, since the derived parts are already destroyed
    // at this point.
    vekDBObject::Invalidate();
}

void vekDBObject::Invalidate()
{
    if (m_extras)
        m_extras->display.reset();
    vekDBView::RequestRedraw();
}

// Merges this object's box into min and max instead of overwriting them, so one pair can collect
// many objects. The caller must therefore initialise both. For example, min (0, 0, 0) merged with
// a minimum of (-2, 1, 3) becomes (-2, 0, 0). The answer is true even when the object has no
// bounds.
bool vekDBObject::GetBoundingBox(vekCoordinate& min, vekCoordinate& max)
{
    if (m_boundsDirty || !AreBoundsCurrent())
        RecalculateBounds();
    const vekCoordinate& minimum = GetMinimum();
    const vekCoordinate& maximum = GetMaximum();
    min = vekCoordinate(std::min(min.GetX(), minimum.GetX()), std::min(min.GetY(), minimum.GetY()),
                        std::min(min.GetZ(), minimum.GetZ()));
    max = vekCoordinate(std::max(max.GetX(), maximum.GetX()), std::max(max.GetY(), maximum.GetY()),
                        std::max(max.GetZ(), maximum.GetZ()));
    return true;
}

void vekDBObject::BuildMenu(vekDBMenuDef& menu)
{
    m_menuContext = -1;
    menu.AddItem("Expand", vekDBCMD_EXPAND, true, false, 0);
    menu.AddItem("Select", vekDBCMD_SELECT, true, false, 0);
    // The branch commands act on several children at once, so they are offered only where children
    // can be selected and do not exclude each other.
    if (!AreChildrenExclusive() && AreChildrenSelectable())
    {
        menu.AddSubMenu("Branch", true, false);
        menu.AddItem("Select All", vekDBCMD_SELECT_ALL, true, false, 0);
        menu.AddItem("Deselect All", vekDBCMD_DESELECT_ALL, true, false, 0);
        menu.AddItem(".", 1, true, false, 0);
    }
    menu.AddSeparator();
}

void vekDBObject::AddAttributeMenu(vekMenuDef& menu)
{
    const vekDBAttributes* attributes = GetAttributes();
    if (attributes == nullptr)
        return;
    // A definition takes precedence: it replaces everything already in the menu, including what
    // BuildMenu added, and the handler is then not asked. Without a definition, the handler
    // appends to the existing items.
    if (attributes->HasFlag(vekDBAttributes::MENU_DEFINITION) && attributes->GetMenuDefinition() != nullptr)
    {
        // A database menu keeps its item nodes in step with its items.
        if (vekDBMenuDef* dbMenu = dynamic_cast<vekDBMenuDef*>(&menu))
            dbMenu->Assign(*attributes->GetMenuDefinition());
        else
            menu = *attributes->GetMenuDefinition();
    }
    else if (attributes->HasFlag(vekDBAttributes::MENU_HANDLER) && attributes->GetMenuHandler() != nullptr)
        attributes->GetMenuHandler()->AddMenuItems(menu);
}

void vekDBObject::SetMask(const vekMask& type)
{
    m_type = type;
}

bool vekDBObject::OnCommand(int command)
{
    vekDBAttributes* attributes = GetAttributes();
    if (attributes != nullptr && attributes->GetMenuHandler() != nullptr)
        attributes->GetMenuHandler()->OnMenuCommand(command, *this);
    return true;
}

bool vekDBObject::HasOwnMenu() const
{
    return HasAttribute(vekDBAttributes::MENU_DEFINITION);
}

void vekDBObject::AssignFlags(int flags)
{
    m_flags = flags;
}

void vekDBObject::ToggleFlags(int bits)
{
    m_flags ^= bits;
}

void vekDBObject::SetFlags(int bits, bool on)
{
    if (on)
        m_flags |= bits;
    else
        m_flags &= ~bits;
}

bool vekDBObject::IsVisible() const
{
    return (m_flags & vekDBSTATE_VISIBLE) != 0;
}

bool vekDBObject::CanSelect(int) const
{
    return (m_flags & vekDBSTATE_SELECTABLE) != 0;
}

bool vekDBObject::ToggleSelected(bool)
{
    ToggleFlags(vekDBSTATE_SELECTED);
    return IsSelected();
}

// Invalidate drops the display object made for the old bounds. The dirty flag is cleared last, so
// it ends up clear even if one of the two calls sets it.
void vekDBObject::RecalculateBounds()
{
    ComputeBounds();
    Invalidate();
    m_boundsDirty = false;
}

int vekDBObject::GetExtendedState() const
{
    return (m_flags & vekDBSTATE_EXTENDED) != 0 ? 16385 : 0;
}

// Answers whether the object was selectable before, so a caller can restore that state. The select
// argument can only add a selection; making an object unselectable does not deselect it.
bool vekDBObject::SetSelectable(bool on, bool select)
{
    const bool was = CanSelect(3);
    SetFlags(vekDBSTATE_SELECTABLE, on);
    if (!IsSelected() && select)
        ToggleSelected(false);
    return was;
}

void vekDBObject::SetSelected(bool on)
{
    // Toggling only on a difference makes repeated calls harmless: a second SetSelected(true)
    // leaves the object selected.
    if (on != IsSelected())
        ToggleSelected(false);
}

// Takes ownership and deletes the display object held before; null just releases it.
void vekDBObject::SetDisplayObject(vekDBDisplayObject* display)
{
    // Resetting to the pointer already held would delete the object and keep a dangling pointer.
    // The test also avoids creating extras just to store null.
    if (display != GetDisplayObject())
        EnsureExtras().display.reset(display);
}

vekDBAttributes& vekDBObject::EnsureAttributes()
{
    Extras& extras = EnsureExtras();
    if (!extras.attributes)
        extras.attributes = std::make_unique<vekDBAttributes>();
    return *extras.attributes;
}

bool vekDBObject::HasAttribute(int bit) const
{
    const vekDBAttributes* attributes = GetAttributes();
    return attributes != nullptr && attributes->HasFlag(bit);
}

void vekDBObject::CopyAttributes(const vekDBAttributes& attributes)
{
    // Assignment replaces the flagged values but keeps this object's own boolean and double, if it
    // already had attributes.
    EnsureAttributes() = attributes;
}

void vekDBObject::DropAttributes()
{
    if (m_extras)
        m_extras->attributes.reset();
}

void vekDBObject::SetAttributeColour(const vekColor& colour)
{
    EnsureAttributes().SetColour(colour);
}

void vekDBObject::SetBounds(const vekCoordinate& minimum, const vekCoordinate& maximum)
{
    // The new box is built before the old one is released, so references from GetMinimum and
    // GetMaximum may be passed in. The dirty flag is left alone, so a pending recalculation still
    // takes place.
    EnsureExtras().bounds = std::make_unique<Extras::Bounds>(Extras::Bounds{minimum, maximum});
}

// The reference points into the stored box when there is one, so it must not be used after the
// next SetBounds or the object's end.
const vekCoordinate& vekDBObject::GetMinimum() const
{
    static const vekCoordinate s_empty(EMPTY_BOX, EMPTY_BOX, EMPTY_BOX);
    return m_extras && m_extras->bounds ? m_extras->bounds->minimum : s_empty;
}

const vekCoordinate& vekDBObject::GetMaximum() const
{
    static const vekCoordinate s_empty(-EMPTY_BOX, -EMPTY_BOX, -EMPTY_BOX);
    return m_extras && m_extras->bounds ? m_extras->bounds->maximum : s_empty;
}

vekString vekDBObject::GetTypeText(const vekMask& type, int option)
{
    return vekDBTypeTable::Get(type, option != 0);
}

// Answers the open log, or null on failure. The file stays owned here, so the pointer is valid
// only until the next OpenLog or CloseLog.
vekFile* vekDBObject::OpenLog(const char* fileName)
{
    // The previous log is closed first, so after a failed call there is no log and Log does
    // nothing.
    s_log.reset();
    // A file marked read-only is left alone, as every writer of the system does (even for
    // a user whom the system would let write it).
    if (fileName != nullptr && vekXMLLibrary::IsReadOnlyFile(vekXMLLibrary::ResolveFileName(fileName)))
    {
        vekErrorMGR::Report(Translate("The log file cannot be written"), fileName, -1, -1, 4);
        return nullptr;
    }
    s_log = std::make_unique<vekFile>(fileName);
    if (s_log->IsWritable())
        return s_log.get();
    // A file that did not open at all was reported by the file; one that opened only for
    // reading would swallow every line without a word.
    if (s_log->IsOpen())
        vekErrorMGR::Report(Translate("The log file cannot be written"), fileName, -1, -1, 4);
    s_log.reset();
    return nullptr;
}

void vekDBObject::Log(const char* text)
{
    if (s_log)
    {
        s_log->Printf("%s\r\n", text != nullptr ? text : "");
        // Flushing after every line keeps earlier lines from waiting in the buffer if the program
        // ends abruptly.
        s_log->Flush();
    }
}

void vekDBObject::CloseLog()
{
    s_log.reset();
}

// Hands back the previous callback so that a caller can put it back later; null turns status
// messages off.
vekDBStatusCallback vekDBObject::SetStatusCallback(vekDBStatusCallback callback)
{
    const vekDBStatusCallback previous = s_statusCallback;
    s_statusCallback = callback;
    return previous;
}

void vekDBObject::SendStatus(const char* text)
{
    if (s_statusCallback == nullptr)
        return;
    // The info lives only for this call, so the callback must not keep a reference to it.
    vekCallbackInfo info(29, nullptr);
    info.SetText(text);
    s_statusCallback(info);
}

int vekDBObject::GetOptionValue()
{
    return s_optionValue;
}

void vekDBObject::SetOptionValue(int value)
{
    s_optionValue = value;
}
