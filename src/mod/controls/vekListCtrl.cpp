/*
 * Runs a list with translated headings, sortable rows, rows supplied on demand and editors opened
 * over a cell. An ordinary row goes into the control and its texts also into a row store; the item
 * data links the two, so sorting still finds the texts after rows have moved. Virtual rows live in
 * their own store, and the control asks for their texts. Mouse and key input becomes an event
 * record sent to the listeners, whose changes to it decide whether an editor opens. At most one
 * editor exists, and it is released through a posted message.
 */
#include "vekListCtrl.h"

#include "vekCallbackInfo.h"
#include "vekCheckBox.h"
#include "vekComboItem.h"
#include "vekListEditItem.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekValueFormat.h"
#include "vekStringArray.h"
#include "vekTaggedImageList.h"
#include "vekTree.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"
#include "vekStringList.h"
#include "vekUtils.h"

#include <algorithm>
#include <strings.h>

namespace {

// Posted to itself: the editor that reported goes.
const uint32_t kReleaseEditor = platform::MessageUser + 0x120;

std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}

std::string Translated(const vekString& text)
{
    return ToStd(Translate(text.GetString()));
}

} // namespace

vekListCtrl::vekListCtrl() = default;

vekListCtrl::~vekListCtrl()
{
    // The editor was given a reference to this list, so it goes while the list's members still
    // exist. The watcher is then removed, or a node deleted later would call into a destroyed
    // list.
    m_editor.reset();
    if (m_watchingNodes)
        vekTree::RemoveGoneWatcher(&vekListCtrl::OnNodeGone, this);
}

// The pointer is the list that AddSpecialRowEntry registered together with this function.
void vekListCtrl::OnNodeGone(const vekTree* node, void* list)
{
    static_cast<vekListCtrl*>(list)->m_specialRows.ForgetNode(node);
}

// Picks the editor from the event's control type, else from the settings stored for the cell, else
// a plain text field. m_editor and the edit state are set only after the window was created, so a
// failure leaves the list as it was, with no editor.
bool vekListCtrl::OpenEditor(const CellEvent& event)
{
    // Scrolling into view comes first: the cell rectangle is only right afterwards, and with the
    // edit state still EDIT_NONE an OnScrolled call has nothing to close.
    if (m_editor || !EnsureVisible(event.row))
        return false;
    platform::Rect cell;
    if (!GetCellRect(event.row, event.column, cell))
        return false;
    int type = event.controlType;
    vekListItemInfo settings;
    const bool hasSettings = m_cellSettings.GetCount() > 0 && m_cellSettings.Find(event.row, event.column, settings);
    if (type == 0 && hasSettings)
        type = settings.GetControlType();
    const vekString current(GetItemText(event.row, event.column).c_str());
    if (type == vekListItemInfo::CONTROL_COMBO) {
        vekStringArray values;
        if (hasSettings)
            values.AddAll(settings.GetComboValues());
        // With no stored choices the listeners are asked. One answers by replacing the data
        // pointer with that of a vekStringArray; a pointer still equal to &record means no answer.
        // The cast relies on listeners putting nothing else there, and the values are copied
        // before the record goes.
        if (values.GetCount() == 0) {
            CellEvent record = event;
            vekCallbackInfo info(this, NOTIFY_COMBO_VALUES, &record);
            vekListenerCO::Notify(info);
            if (info.GetData() != &record && info.GetData() != nullptr)
                values.AddAll(*static_cast<const vekStringArray*>(info.GetData()));
        }
        auto combo = std::make_unique<vekComboItem>(*this, event.row, event.column, values);
        platform::Rect dropped = cell;
        // The rectangle covers the opened list as well, one cell height for each value: a cell 20
        // high with 5 values gives 100. With no values it keeps the height of one.
        dropped.bottom = cell.top + cell.Height() * std::max(1, values.GetCount());
        if (!combo->Create(platform::StyleChild | platform::StyleVisible | platform::ComboBox::ComboDropDownList, dropped, current))
            return false;
        m_editor = std::move(combo);
    } else if (type == vekListItemInfo::CONTROL_TOGGLE) {
        CellEvent record = event;
        vekCallbackInfo info(this, NOTIFY_TOGGLE_STATE, &record);
        vekListenerCO::Notify(info);
        // Listeners answer with the state as text; "1" checks the box, and another number or no
        // number at all leaves it unchecked.
        int state = 0;
        if (!info.GetText().GetAsInteger(state))
            state = 0;
        auto box = std::make_unique<vekCheckBox>(*this, event.row, event.column);
        if (!box->Create(this, cell, vekListEditItem::EDITOR_ID, true))
            return false;
        box->SetText(current);
        box->SetChecked(state == 1);
        box->SetFocus();
        m_editor = std::move(box);
    } else {
        // Without settings the pattern accepts any text.
        const vekString pattern = hasSettings ? settings.GetDataPattern() : vekString("^.*$");
        const int align = GetColumnAlign(event.column);
        const uint32_t alignment = align == AlignRight ? platform::EditControl::EditRight
            : align == AlignCenter                    ? platform::EditControl::EditCenter
                                                      : platform::EditControl::EditLeft;
        auto edit = std::make_unique<vekListEditItem>(*this, event.row, event.column, current, pattern);
        if (!edit->Create(alignment | platform::StyleChild | platform::StyleVisible | platform::StyleBorder, cell))
            return false;
        m_editor = std::move(edit);
    }
    SetEditState(EDIT_OPEN);
    return true;
}

// Called for an editor that is finished, possibly from inside one of its own handlers. Posting
// delays the destruction until that handler has returned; destroying it here would delete the
// object under its own call.
void vekListCtrl::ReleaseEditor(platform::Window* editor)
{
    if (editor != nullptr && editor == m_editor.get())
        PostMessage(kReleaseEditor, 0, reinterpret_cast<intptr_t>(editor));
}

intptr_t vekListCtrl::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == kReleaseEditor) {
        // The address is compared again on arrival: if that editor has gone meanwhile, the message
        // does nothing.
        if (m_editor && reinterpret_cast<intptr_t>(m_editor.get()) == lParam) {
            m_editor->Destroy();
            m_editor.reset();
        }
        return 0;
    }
    return platform::ListView::OnMessage(message, wParam, lParam);
}

// Rebuilds the list from nothing: all rows and columns go, together with the stored texts, colours
// and cell settings, since those are numbered by row and would otherwise attach to the new rows.
void vekListCtrl::SetHeadings(const vekListHeadingCO& headings)
{
    m_headings.Assign(headings);
    SetViewType(ListReport);
    SetColors(LIST_COLOUR, LIST_COLOUR);
    DeleteAllItems();
    // The remaining columns move down after each deletion, so index 0 is deleted until none is
    // left.
    while (ListView::GetColumnCount() > 0)
        ListView::DeleteColumn(0);
    m_columnCount = m_headings.GetCount();
    // Every heading has its column, so cell indexes are heading indexes; a negative width
    // hides the column.
    for (int i = 0; i < m_columnCount; ++i) {
        const vekListHeading& heading = m_headings.GetAt(i);
        ListView::InsertColumn(i, Translated(heading.GetTitle()), heading.GetWidth(), AlignLeft);
    }
    for (int i = 0; i < m_columnCount; ++i)
        SetColumnHidden(i, m_headings.GetAt(i).GetWidth() < 0);
    // AddRow raises the counter first, so -1 makes the next row number 0.
    m_rowCounter = -1;
    m_rowStore.Reset();
    m_rowColours.Reset();
    m_cellSettings.Reset();
}

// The heading goes in at the column's own index, which keeps the heading and column indexes equal;
// sorting and the title functions rely on that.
void vekListCtrl::InsertColumn(int index, const vekListHeading& heading)
{
    ListView::InsertColumn(index, Translated(heading.GetTitle()), heading.GetWidth(), AlignLeft);
    m_headings.Insert(heading, index);
    ++m_columnCount;
}

void vekListCtrl::DeleteColumn(int index)
{
    // When the control refuses, the headings stay as they are and still match the columns.
    if (!ListView::DeleteColumn(index))
        return;
    m_headings.Remove(index);
    --m_columnCount;
}

void vekListCtrl::SetHeading(int index, const vekListHeading& heading)
{
    m_headings.SetAt(index, heading);
    SetColumnTitle(index, Translated(heading.GetTitle()));
}

// The headings keep their untranslated titles, so this can translate them afresh, for example
// after a change of language.
void vekListCtrl::RefreshHeadingTitles()
{
    for (int i = 0; i < ListView::GetColumnCount(); ++i)
        SetColumnTitle(i, Translated(m_headings.GetAt(i).GetTitle()));
}

vekString vekListCtrl::GetHeadingTitle(int index) const
{
    return m_headings.GetAt(index).GetTitle();
}

bool vekListCtrl::HasHeading(const vekString& title) const
{
    for (int i = 0; i < m_headings.GetCount(); ++i) {
        if (m_headings.GetAt(i).GetTitle() == title)   // ignoring case
            return true;
    }
    return false;
}

// The counter numbers the row, is stored as its item data and matches the position of its texts in
// m_rowStore. After a reset the first row gets 0 and store entry 0, the second 1 and entry 1.
// Adding a row without its store entry would make Sort compare the wrong texts.
int vekListCtrl::AddRow(const vekStringArray& texts)
{
    ++m_rowCounter;
    const int index = InsertItem(m_rowCounter, ToStd(texts.GetString(0)));
    SetItemData(index, m_rowCounter);
    for (int column = 1; column < m_columnCount; ++column)
        SetItemText(index, column, ToStd(texts.GetString(column)));
    // -1 is no valid image, so OnGetImage answers null for the row until an image is set.
    if (IsReportOrList() && m_smallImages != nullptr)
        SetItemImage(index, -1);
    m_rowStore.Add(texts);
    Invalidate();
    return index;
}

// Builds the texts and, beside them, the settings that OpenEditor later looks up for each cell. A
// missing property gives an empty text, so the following columns keep their places.
int vekListCtrl::AddPropertyRow(const vekPropertyCO& values, const vekValueFormat& format)
{
    vekStringArray texts;
    for (int column = 0; column < m_columnCount; ++column) {
        const vekProperty* value = values.GetAt(column);
        texts.Add(value != nullptr ? value->GetValueText(format) : vekString());
        vekListItemInfo cell;
        // AddRow has not raised the counter yet, so the row about to be added is m_rowCounter + 1.
        cell.SetIndex(m_rowCounter + 1);
        cell.SetSubItem(column);
        switch (value != nullptr ? value->GetType() : vekProperty::TYPE_EMPTY) {
        // The patterns limit which characters may occur, not their order: an empty text or "+-1"
        // passes as well.
        case vekProperty::TYPE_DOUBLE: cell.SetDataPattern(vekString("^[-+0-9\\.,Ee]*$")); break;
        case vekProperty::TYPE_INT: cell.SetDataPattern(vekString("^[-+0-9]*$")); break;
        case vekProperty::TYPE_BOOL: {
            cell.SetDataPattern(vekString("^[trueTRUEfalsFALS01]*$"));
            cell.SetControlType(vekListItemInfo::CONTROL_COMBO);
            vekStringArray choices;
            const bool numbers = format.GetBoolsAsNumbers() != 0;
            choices.Add(vekString(numbers ? "0" : "True"));
            choices.Add(vekString(numbers ? "1" : "False"));
            cell.SetComboValues(choices);
            break;
        }
        case vekProperty::TYPE_STRING: cell.SetDataPattern(vekString(".*$")); break;
        default: break;
        }
        m_cellSettings.AddItem(cell);
    }
    return AddRow(texts);
}

// A missing node, or one without data, gives an empty text, so the later values stay in their
// columns.
int vekListCtrl::AddRowFromNodes(const vekTreeCO& nodes)
{
    vekStringArray texts;
    for (int column = 0; column < m_columnCount; ++column) {
        const vekTree* node = nodes.GetAt(column);
        const vekTreeData* data = node != nullptr ? node->GetTreeDataConst() : nullptr;
        texts.Add(data != nullptr ? data->GetValue() : vekString());
    }
    return AddRow(texts);
}

void vekListCtrl::AppendSpecialRow(const vekListSpecialIcon& entry)
{
    const int row = InsertItem(GetItemCount(), Translated(entry.text));
    // -1 marks a row that has no texts in m_rowStore; the row counter is not raised for it either.
    SetItemData(row, -1);
}

bool vekListCtrl::AddSpecialRowEntry(const vekListSpecialIcon& entry)
{
    if (!m_specialRows.Add(entry))
        return false;
    // A section's node may go before the list: the list then forgets it.
    if (entry.node != nullptr && !m_watchingNodes) {
        // Registered once, with the first entry that has a node; the flag also tells the
        // destructor to unregister.
        vekTree::AddGoneWatcher(&vekListCtrl::OnNodeGone, this);
        m_watchingNodes = true;
    }
    return true;
}

// Compares with the first row of each special entry, so the rows below it do not count as special.
bool vekListCtrl::IsCurrentRowSpecial() const
{
    for (int i = 0; i < m_specialRows.GetCount(); ++i) {
        if (m_specialRows.GetAt(i)->firstRow == m_currentRow)
            return true;
    }
    return false;
}

// The colours are found again by row alone, so the column set here does not matter to
// OnGetRowColors. The redraw is needed because the control asks for colours while painting.
void vekListCtrl::SetRowColours(int row, uint32_t background, uint32_t text)
{
    vekListItemInfo colours;
    colours.SetIndex(row);
    colours.SetSubItem(1);
    colours.SetBkgndColour(background);
    colours.SetTextColour(text);
    m_rowColours.AddItem(colours);
    RedrawItems();
}

void vekListCtrl::DeleteAllRows()
{
    // A virtual list keeps its rows in m_virtualRows, so clearing that store and setting the count
    // to 0 is enough. The stores below belong to ordinary rows.
    if (IsVirtual()) {
        m_rowCounter = -1;
        m_virtualRows.Clear();
        SetItemCount(0);
        return;
    }
    DeleteAllItems();
    m_rowCounter = -1;
    m_rowStore.Reset();
    m_rowColours.Reset();
    m_cellSettings.Reset();
}

void vekListCtrl::SetIconView()
{
    SetViewType(ListIcon);
    SetColors(LIST_COLOUR, LIST_COLOUR);
}

void vekListCtrl::SetSmallIconView()
{
    SetViewType(ListSmallIcon);
    SetColors(LIST_COLOUR, LIST_COLOUR);
}

// An image of 0 or less leaves the row's image alone. Setting m_currentRow makes F2 act on this
// row.
void vekListCtrl::SelectRow(int row, int image)
{
    m_currentRow = row;
    if (image > 0)
        SetItemImage(row, image);
    SelectItem(row);
    EnsureVisible(row);
}

vekString vekListCtrl::GetSelectedText() const
{
    const int row = GetFirstSelected();
    return row >= 0 ? vekString(GetItemText(row, 0).c_str()) : vekString();
}

bool vekListCtrl::FindRow(const vekString& text) const
{
    return FindItem(ToStd(text), -1) >= 0;
}

// The right edge is worked out from the column width and cut at the client area: left 80, width
// 100 and a client width of 150 give 150 instead of 180. An editor placed here thus does not reach
// beyond the window.
bool vekListCtrl::GetCellRect(int row, int column, platform::Rect& rect) const
{
    if (!GetSubItemRect(row, column, rect))
        return false;
    const platform::Rect client = GetClientRect();
    rect.right = std::min(rect.left + GetColumnWidth(column), client.right);
    return true;
}

void vekListCtrl::Sort(int column)
{
    if (!m_sortEnabled)
        return;
    // A new column starts ascending; the same column again reverses the order.
    m_sortAscending = column != m_sortColumn ? true : !m_sortAscending;
    m_sortColumn = column;
    vekCompareFunction compare = m_headings.GetAt(column).GetCompare();
    if (compare == nullptr)
        compare = &StringCmp;
    const bool ascending = m_sortAscending;
    // The values compared are item data, that is positions in m_rowStore, not the rows on screen,
    // so the lookup works however often the list was sorted. A row without stored texts compares
    // as equal.
    SortItems([this, compare, column, ascending](intptr_t first, intptr_t second) {
        const vekStringArray* a = m_rowStore.GetAt(static_cast<int>(first));
        const vekStringArray* b = m_rowStore.GetAt(static_cast<int>(second));
        if (a == nullptr || b == nullptr)
            return 0;
        const int order = compare(a->GetString(column), b->GetString(column), 0);
        return ascending ? order : -order;
    });
    SetFocus();
}

// EDIT_CLOSING lasts only for the duration of this call. While SetFocus takes the focus from the
// editor, an OnEndEdit call finds that state and drops the text; then the state returns to
// EDIT_NONE. Closing when nothing is open is ignored, so the focus is not pulled to the list by a
// mere scroll or resize.
void vekListCtrl::SetEditState(int state)
{
    const int old = m_editState;
    if (old == EDIT_NONE && state == EDIT_CLOSING)
        return;
    m_editState = state;
    if (state == EDIT_CLOSING) {
        if (old == EDIT_OPEN && IsCreated())
            SetFocus();
        m_editState = EDIT_NONE;
    }
}

// A row of -1 or a null text ends the edit without a change. Otherwise the listeners get the cell
// and the proposed text, and the text left in the info afterwards is written, so a listener can
// correct it or put the old one back.
void vekListCtrl::OnEndEdit(int row, int column, const vekString* text)
{
    if (m_editState != EDIT_CLOSING && row != -1 && text != nullptr) {
        const vekString current(GetItemText(row, column).c_str());
        if (current != *text) {   // ignoring case
            // The array lives on the stack, so listeners may read it during the call but must not
            // keep the pointer.
            int cell[2] = {row, column};
            vekCallbackInfo info(this, NOTIFY_CELL_CHANGED, cell);
            info.SetText(*text);
            vekListenerCO::Notify(info);
            SetItemText(row, column, ToStd(info.GetText()));
        }
    }
    m_editState = EDIT_NONE;
}

void vekListCtrl::SetVirtualLimits(int limit, int drop)
{
    m_virtualLimit = limit;
    m_virtualDrop = drop;
}

void vekListCtrl::TrimVirtualRows()
{
    // A negative limit is no limit: rows are never dropped.
    const int count = m_virtualRows.GetCount();
    if (m_virtualLimit < 0 || count <= m_virtualLimit)
        return;
    // Drops more than the excess, so that trimming does not happen on every new row. With a limit
    // of 1000 and a drop of 100, 1001 rows are cut to 900, which drops 101. A drop larger than the
    // limit keeps none.
    const int keep = std::max(0, m_virtualLimit - std::max(0, m_virtualDrop));
    const int dropped = count - keep;
    m_virtualRows.DropFront(dropped);
    // The counter follows the number of the last row, so it moves down by the rows lost at the
    // front; the control is told the same number along with the new count.
    m_rowCounter -= dropped;
    SetItemCount(m_virtualRows.GetCount(), dropped);
}

// Does not update the display, so many rows can be appended before one call of ShowVirtualRows.
void vekListCtrl::AppendVirtualRow(const char* const* texts, const int* lengths, int count)
{
    m_virtualRows.Append(texts, lengths, count);
    ++m_rowCounter;
}

void vekListCtrl::ShowVirtualRows()
{
    SetItemCountShowingLast(m_virtualRows.GetCount());
}

// Trims before it appends, so the store can hold one row more than the limit until the next call:
// with a limit of 1000, row 1001 is still added and the row after it causes the cut.
void vekListCtrl::AddVirtualRow(const vekStringList& texts)
{
    TrimVirtualRows();
    const int count = texts.GetCount();
    std::vector<vekString> copies;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    copies.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        copies.push_back(texts.GetString(i));
    // The pointers are taken after all copies are in place, because a growing vector could move
    // the strings. The copies must live until AppendVirtualRow returns.
    for (const vekString& text : copies) {
        pointers.push_back(text.GetString());
        lengths.push_back(text.Length());
    }
    AppendVirtualRow(pointers.data(), lengths.data(), count);
    ShowVirtualRows();
}

vekString vekListCtrl::GetVirtualText(int row, int column) const
{
    int length = 0;
    const char* text = m_virtualRows.GetText(row, column, &length);
    return text != nullptr ? vekString(text, length) : vekString();
}

// Null is returned for a refused kind as well as when no callback was set before.
vekListCtrl::ListCallback vekListCtrl::SetCallback(int kind, ListCallback callback, int data)
{
    if (kind != 3)
        return nullptr;
    ListCallback previous = m_callback;
    m_callback = callback;
    m_callbackData = data;
    return previous;
}

int vekListCtrl::OnRowActivated(const CellEvent& event)
{
    if (event.row < 0)
        return 1;
    // The event is constant, so listeners get a copy they may write to.
    CellEvent record = event;
    if (IsReportOrList()) {
        NotifyListeners(NOTIFY_DOUBLE_CLICK, &record);
        return 1;
    }
    vekListSpecialIcon entry;
    vekTree* node = nullptr;
    const int position = m_specialRows.Lookup(event.row, node, &entry);
    // Outside the report and list views, a row that belongs to a section without being one of its
    // children is reported with the entry's own notification code, and the column carries the
    // entry's value. Other rows count as a plain double click.
    if (position == -1 && m_specialRows.GetCount() > 0 && m_specialRows.FindSection(event.row) >= 0) {
        record.column = entry.subItemValue;
        NotifyListeners(entry.notificationCode, &record);
    } else {
        NotifyListeners(NOTIFY_DOUBLE_CLICK, &record);
    }
    return 1;
}

std::string vekListCtrl::OnGetItemText(int row, int column)
{
    // Texts are shown whole, whatever their length.
    int length = 0;
    const char* text = m_virtualRows.GetText(row, column, &length);
    return text != nullptr ? std::string(text, static_cast<size_t>(length)) : std::string();
}

// False leaves both colours as the caller passed them.
bool vekListCtrl::OnGetRowColors(int row, uint32_t& text, uint32_t& background)
{
    const int index = m_rowColours.IndexOfRow(row);
    if (index < 0)
        return false;
    const vekListItemInfo* colours = m_rowColours.GetAt(index);
    text = colours->GetTextColour();
    background = colours->GetBkgndColour();
    return true;
}

const platform::Image* vekListCtrl::OnGetImage(int image)
{
    if (m_smallImages == nullptr || image < 0 || image >= m_smallImages->GetImageCount())
        return nullptr;
    return &m_smallImages->GetImage(image);
}

bool vekListCtrl::OnGetRowBold(int row)
{
    if (!m_boldSelectedIcons)
        return false;
    // The cast gives null for a missing image list as well as for one of another type, so neither
    // makes a row bold.
    auto* tagged = dynamic_cast<vekTaggedImageList*>(m_smallImages);
    return tagged != nullptr && tagged->IsSelectedImage(GetItemImage(row));
}

void vekListCtrl::OnColumnClick(int column)
{
    Sort(column);
}

vekListCtrl::CellEvent vekListCtrl::MakeEvent(int row, int column, platform::Point point) const
{
    CellEvent event;
    event.row = row;
    event.column = column;
    event.position = ClientToScreen(point);
    // A row inside a section: the section node's child for the row.
    vekTree* node = nullptr;
    // A result of 0 or more is the position among the section node's children. For other rows, and
    // for a click outside the rows, the event's node keeps its initial value.
    const int child = row >= 0 ? m_specialRows.Lookup(row, node, nullptr) : -1;
    if (child >= 0 && node != nullptr)
        event.node = node->GetChildren().GetAt(child);
    return event;
}

// The data is passed on as a pointer; for events it is a local of the caller, so listeners must
// not keep it.
void vekListCtrl::NotifyListeners(int id, void* data)
{
    vekCallbackInfo info(this, id, data);
    vekListenerCO::Notify(info);
}

bool vekListCtrl::OnMouseDown(int button, platform::Point point)
{
    if (button == platform::MouseRight)
        return true;   // the right button acts on release
    if (button != platform::MouseLeft)
        return false;
    int row = -1;
    int column = 0;
    HitTest(point, row, column);
    // A click beside the rows stores -1, after which F2 does nothing.
    m_currentRow = row;
    SetFocus();
    // The listeners get the event itself, so clearing editAllowed or choosing a control type takes
    // effect in OpenEditor below.
    CellEvent event = MakeEvent(row, column, point);
    NotifyListeners(row >= 0 ? NOTIFY_CLICK : NOTIFY_CLICK_NO_ROW, &event);
    // The opened editor keeps the focus: the list does not take the click.
    return row >= 0 && IsReportOrList() && event.editAllowed && OpenEditor(event);
}

bool vekListCtrl::OnMouseUp(int button, platform::Point point)
{
    // While an editor is open the list leaves the release alone, so the editor keeps the focus.
    if (button == platform::MouseLeft)
        return m_editor != nullptr;
    if (button != platform::MouseRight)
        return false;
    int row = -1;
    int column = 0;
    HitTest(point, row, column);
    // Reported on release, with the row under the pointer; unlike the left button this does not
    // change m_currentRow.
    CellEvent event = MakeEvent(row, column, point);
    NotifyListeners(row >= 0 ? NOTIFY_RIGHT_CLICK : NOTIFY_RIGHT_CLICK_NO_ROW, &event);
    return true;
}

bool vekListCtrl::OnDoubleClick(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    int row = -1;
    int column = 0;
    HitTest(point, row, column);
    // A double click beside the rows gives row -1, which OnRowActivated ignores.
    OnRowActivated(MakeEvent(row, column, point));
    return false;
}

bool vekListCtrl::OnKeyDown(int key)
{
    if (key != platform::KeyF2 || m_currentRow < 0)
        return false;
    // No mouse is involved, so the event's position is the client area's top left corner in screen
    // coordinates.
    CellEvent event = MakeEvent(m_currentRow, 0, platform::Point{0, 0});
    NotifyListeners(NOTIFY_BEGIN_LABEL_EDIT, &event);
    if (event.editAllowed) {
        // Set after the listeners ran, so it replaces a type they may have chosen. The key counts
        // as handled even when they refuse the edit.
        event.controlType = vekListItemInfo::CONTROL_EDIT;
        OpenEditor(event);
    }
    return true;
}

// The editor was placed over the cell's rectangle at opening and would no longer cover the cell
// after scrolling.
void vekListCtrl::OnScrolled()
{
    SetEditState(EDIT_CLOSING);
}

bool vekListCtrl::OnKeyUp(int key)
{
    // The key may have moved the selection, so the current row is read again before the listeners
    // hear of it. The key code travels as the pointer's value.
    m_currentRow = GetFirstSelected();
    NotifyListeners(NOTIFY_KEY_UP, reinterpret_cast<void*>(static_cast<intptr_t>(key)));
    return false;
}

// The editor's rectangle was cut to the old client width, so a new size ends the edit as scrolling
// does.
void vekListCtrl::OnSize(int, int)
{
    SetEditState(EDIT_CLOSING);
}
