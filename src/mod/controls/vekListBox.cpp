/*
 * Extends the platform list box with a horizontal scroll range that follows the item widths,
 * deletion by key, pattern rewriting and saving as text. The items live in the platform control;
 * this class adds the widest width, a caller's number and the delete callback. Changing an item
 * means inserting and deleting a string, so the order of those two steps and the index used matter
 * throughout.
 */
#include "vekListBox.h"

#include "vekCallbackInfo.h"
#include "vekFile.h"
#include "vekMessageBox.h"
#include "vekPattern.h"

#include "plFont.h"

vekListBox::~vekListBox() = default;

bool vekListBox::Create(uint32_t style, const platform::Rect& rect, platform::Window* parent, int id)
{
    // A newly created control has no items, so the scroll range is counted from 0 again.
    m_widest = 0;
    return platform::ListBox::Create(style, rect, parent, id);
}

bool vekListBox::CreateWithValue(uint32_t style, const platform::Rect& rect, platform::Window* parent, int id, int value)
{
    // Stored before creation, so the value is already there while the control is being made, and
    // it stays if creation fails.
    m_userValue = value;
    return Create(style, rect, parent, id);
}

bool vekListBox::CreateOver(platform::Window* parent, int placeholderId)
{
    platform::Window* placeholder = parent != nullptr ? parent->FindChild(placeholderId) : nullptr;
    if (placeholder == nullptr)
        return false;
    // The list takes over the placeholder's rectangle and id; the placeholder itself is not
    // changed here.
    return Create(platform::StyleChild | platform::StyleVisible | platform::StyleBorder | ListBoxVScroll | ListBoxSort
                      | ListBoxNotify,
                  placeholder->GetRect(), parent, placeholderId);
}

bool vekListBox::CreateOverWithValue(platform::Window* parent, int placeholderId, int value)
{
    m_userValue = value;
    return CreateOver(parent, placeholderId);
}

void vekListBox::AddItem(const char* text)
{
    const std::string item = text != nullptr ? text : "";
    const int width = GetFont().MeasureText(item).width;
    // m_widest includes the margin: an item of 100 sets it to 105, one of 103 then changes
    // nothing, and one of 106 raises it to 111. Removing items does not shrink it.
    if (width > m_widest) {
        m_widest = width + 5;
        SetHorizontalExtent(m_widest);
    }
    InsertString(-1, item);
}

vekString vekListBox::GetItemText(int index) const
{
    return vekString(GetText(index).c_str());
}

void vekListBox::ReplaceSelected(const char* text)
{
    const int selected = GetCurSel();
    if (selected < 0)
        return;
    // Inserting first pushes the old item down to selected + 1, which is the one then deleted. The
    // scroll range is not measured again.
    InsertString(selected, text != nullptr ? text : "");
    DeleteString(selected + 1);
}

void vekListBox::ApplyPattern(vekPattern& pattern)
{
    for (int i = 0; i < GetCount(); ++i) {
        vekString group;
        if (pattern.Match(GetItemText(i)) && pattern.HasRegister(1) && pattern.GetRegister(1, group)) {
            // Deleting and inserting at the same index keeps the count and the later positions, so
            // the loop neither skips nor repeats an item.
            DeleteString(i);
            InsertString(i, group.GetString());
        }
    }
}

bool vekListBox::SaveItems(vekFile* file)
{
    if (file == nullptr || !file->IsWritable()) {
        vekString text;
        text.Format("File [%s] not open for writing", file != nullptr ? file->GetFileName().GetString() : "NULL");
        vekMessageBox(text).ShowOK();
        return false;
    }
    bool written = false;
    for (int i = 0; i < GetCount(); ++i) {
        vekString item = GetItemText(i);
        if (item.IsEmpty())
            continue;
        item += "\r\n";
        // WriteString stands before the || so that it still runs once written is true; the other
        // way round, writing would stop after the first success.
        written = file->WriteString(item.GetString()) || written;
    }
    return written;
}

// The previous callback is returned so that the caller can put it back.
vekWndCallback vekListBox::SetDeleteCallback(vekWndCallback callback)
{
    vekWndCallback previous = m_deleteCallback;
    m_deleteCallback = callback;
    return previous;
}

bool vekListBox::OnKeyDown(int key)
{
    if (key != platform::KeyDelete)
        return false;
    const int index = GetCurSel();
    if (index < 0)
        return true;
    // The callback runs while the item still exists. The index was taken before it and is used for
    // the deletion afterwards, so a callback must not shift the items. The index travels as the
    // pointer's value and must not be dereferenced.
    if (m_deleteCallback != nullptr) {
        vekCallbackInfo info(NOTIFY_DELETE, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        info.SetObject(this);
        info.SetText(GetItemText(index));
        m_deleteCallback(&info);
    }
    DeleteString(index);
    return true;
}
