#pragma once
// A menu, with nested sub-menus, as a flat list of items that a window turns into a real
// menu. The strings are the captions; three integer arrays run in step with them: the
// command identifier (-1 for a sub-menu item, 0 for separators, blanks and sub-menu ends),
// the item flags and an extra value. "MF_SEPARATOR" is a separator line, "." ends the
// current sub-menu and " " is a blank, disabled item. A sub-menu is written as its item,
// its items, then ".". Saved as a string array: only the captions.

#include "vekIntArray.h"
#include "vekStringArray.h"

#include <cstdint>

class vekMenuDef : public vekStringArray
{
public:
    // Item flags.
    static constexpr int32_t ITEM_CHECKED = 0x01;
    static constexpr int32_t ITEM_ENABLED = 0x02;
    static constexpr int32_t ITEM_SUBMENU = 0x04;

    vekMenuDef();
    vekMenuDef(const vekMenuDef& other);
    vekMenuDef& operator=(const vekMenuDef& other);
    ~vekMenuDef() override;

    // Empty the captions and the three arrays together.
    void RemoveAll() override;
    void Clear() override;

    // Appends the caption and, only when it was added, the identifier, the flags
    // (ITEM_ENABLED, ITEM_CHECKED) and the extra value.
    virtual bool AddItem(const char* caption, int32_t commandId, bool enabled, bool checked, int32_t extra);
    // Appends " " with identifier, flags and extra 0; true.
    virtual bool AddBlank();
    // Appends the caption with identifier -1 and the flags ITEM_SUBMENU, plus ITEM_ENABLED
    // when enabled and ITEM_CHECKED when checked; true.
    virtual bool AddSubMenu(const char* caption, bool enabled, bool checked);
    // Appends "MF_SEPARATOR" with identifier, flags and extra 0.
    virtual void AddSeparator();
    // The identifier's absolute value (1 for a sub-menu item); 0 for an index outside the items.
    virtual int32_t GetCommandId(int index) const;
    // The identifier as stored; 0 for an index outside the items.
    virtual int32_t GetRawId(int index) const;
    // AddItem; the third argument is not used.
    virtual bool AddItemEx(const char* caption, int32_t commandId, int32_t unused, bool enabled, bool checked,
                           int32_t extra);
    // The extra value; 0 for an index outside the items.
    virtual int32_t GetExtra(int index) const;

    // Appends "." through AddItem (identifier 0, enabled, not checked, extra 0).
    void EndSubMenu();
    // Flag tests; false for an index outside the items.
    bool IsSubMenu(int index) const { return (GetFlags(index) & ITEM_SUBMENU) != 0; }
    bool IsEnabled(int index) const { return (GetFlags(index) & ITEM_ENABLED) != 0; }
    bool IsChecked(int index) const { return (GetFlags(index) & ITEM_CHECKED) != 0; }
    // The caption equals "MF_SEPARATOR" ignoring case.
    bool IsSeparator(int index) const;
    // The flags; 0 for an index outside the items.
    int32_t GetFlags(int index) const { return ValueAt(m_flags, index); }

private:
    vekIntArray m_commandIds;
    vekIntArray m_flags;
    vekIntArray m_extras;

    int32_t ValueAt(const vekIntArray& array, int index) const
    {
        return index >= 0 && index < array.GetCount() ? *array.GetAt(index) : 0;
    }
    void Append(int32_t commandId, int32_t flags, int32_t extra);
};
