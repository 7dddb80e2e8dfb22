/*
 * Builds a flat menu description in which one index selects a caption, a command identifier, flags
 * and an extra value. The adding methods store the caption through the string array and the three
 * numbers through Append, so the four lists stay the same length. Nesting is expressed by order
 * alone: a sub-menu item opens a level and a "." item closes it. Readers go through ValueAt, which
 * turns a bad index into 0.
 */
#include "vekMenuDef.h"

vekMenuDef::vekMenuDef()
    : m_commandIds(32)
    , m_flags(32)
    , m_extras(32)
{
}

vekMenuDef::vekMenuDef(const vekMenuDef& other)
    : vekStringArray(other)
    , m_commandIds(32)
    , m_flags(32)
    , m_extras(32)
{
    // The base copy brings just the captions, so the parallel arrays are filled separately.
    m_commandIds.Assign(other.m_commandIds);
    m_flags.Assign(other.m_flags);
    m_extras.Assign(other.m_extras);
}

vekMenuDef& vekMenuDef::operator=(const vekMenuDef& other)
{
    if (this == &other)
        return *this;
    m_commandIds.Assign(other.m_commandIds);
    m_flags.Assign(other.m_flags);
    m_extras.Assign(other.m_extras);
    vekStringArray::operator=(other);
    return *this;
}

vekMenuDef::~vekMenuDef() = default;

void vekMenuDef::RemoveAll()
{
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end.
    vekStringArray::RemoveAll();
    m_commandIds.Clear();
    m_flags.Clear();
    m_extras.Clear();
}

void vekMenuDef::Clear()
{
    vekStringArray::Clear();
    m_commandIds.Clear();
    m_flags.Clear();
    m_extras.Clear();
}

bool vekMenuDef::AddItem(const char* caption, int32_t commandId, bool enabled, bool checked, int32_t extra)
{
    // A refused caption must leave the arrays untouched, or later items would be paired with the
    // wrong numbers.
    if (!Add(vekString(caption)))
        return false;
    // An enabled and checked item stores 0x02 | 0x01 = 3.
    Append(commandId, (enabled ? ITEM_ENABLED : 0) | (checked ? ITEM_CHECKED : 0), extra);
    return true;
}

bool vekMenuDef::AddBlank()
{
    Add(vekString(" "));
    Append(0, 0, 0);
    return true;
}

bool vekMenuDef::AddSubMenu(const char* caption, bool enabled, bool checked)
{
    Add(vekString(caption));
    // An enabled, unchecked sub-menu stores 0x04 | 0x02 = 6. The flag, not the -1, is what
    // IsSubMenu tests.
    Append(-1, ITEM_SUBMENU | (enabled ? ITEM_ENABLED : 0) | (checked ? ITEM_CHECKED : 0), 0);
    return true;
}

void vekMenuDef::AddSeparator()
{
    Add(vekString("MF_SEPARATOR"));
    // Separators need their zeros too, to keep the arrays in step with the captions; zero flags
    // make IsEnabled false.
    Append(0, 0, 0);
}

int32_t vekMenuDef::GetCommandId(int index) const
{
    const int32_t id = ValueAt(m_commandIds, index);
    // Through unsigned arithmetic, so the most negative value cannot overflow.
    return id < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(id)) : id;
}

int32_t vekMenuDef::GetRawId(int index) const
{
    return ValueAt(m_commandIds, index);
}

bool vekMenuDef::AddItemEx(const char* caption, int32_t commandId, int32_t, bool enabled, bool checked, int32_t extra)
{
    // Goes through the virtual AddItem, so a derived override also receives these items.
    return AddItem(caption, commandId, enabled, checked, extra);
}

int32_t vekMenuDef::GetExtra(int index) const
{
    return ValueAt(m_extras, index);
}

void vekMenuDef::EndSubMenu()
{
    // The end marker is an ordinary item with flags 2, so it takes up an index like the others.
    AddItem(".", 0, true, false, 0);
}

bool vekMenuDef::IsSeparator(int index) const
{
    const vekString* caption = (*this)[index];
    // The null test must come before the caption is dereferenced.
    return caption != nullptr && index < GetCount() && *caption == "MF_SEPARATOR";
}

void vekMenuDef::Append(int32_t commandId, int32_t flags, int32_t extra)
{
    // Call once per caption added, after the caption itself.
    m_commandIds.Add(commandId);
    m_flags.Add(flags);
    m_extras.Add(extra);
}
