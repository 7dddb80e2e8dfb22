/*
 * Implements the node of the model tree, which owns its children and, unless marked detach-only, a
 * data record with label, value and type. Paths of labels joined by "/" lead to the values: the
 * child getters and setters find a node with FindByPath and work on its record, while AddPath
 * makes missing branches. Events go through the record and need the notification value 1.
 * Destruction tells the gone watchers first, so that holders of plain node pointers can let go,
 * then leaves the parent and deletes the children. Reading from XML puts the node back when the
 * document fails.
 */
#include "vekTree.h"

#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekDBView.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekFile.h"
#include "vekMenuDef.h"
#include "vekStringArray.h"
#include "vekStringList.h"
#include "vekTreeData.h"
#include "vekVector.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
bool s_autoExpand = false;

// Never destroyed: nodes held in static objects may go away while the process ends.
std::vector<std::pair<vekTree::GoneCallback, void*>>& GoneWatchers()
{
    static auto& s_watchers = *new std::vector<std::pair<vekTree::GoneCallback, void*>>();
    return s_watchers;
}

const vekString& EmptyText()
{
    static const vekString s_empty;
    return s_empty;
}

// Splits off the first component of a path: leading "/" are skipped, the component runs to
// the next "/"; the rest keeps its leading "/" and is empty when it is nothing but one "/".
void SplitFirst(const char*& path, const char*& component, int& length)
{
    while (*path == '/')
        ++path;
    component = path;
    while (*path != 0 && *path != '/')
        ++path;
    length = static_cast<int>(path - component);
    // Without this, "Axis/" would leave "/", and the caller would go on to look for a child with
    // an empty label.
    if (path[0] == '/' && path[1] == 0)
        ++path;
}

// Folds only the letters A to Z; other bytes must match exactly. The length is passed because the
// component points into a longer path and has no terminator of its own.
bool LabelEquals(const vekTree* node, const char* component, int length)
{
    const vekString& label = node->GetLabel();
    if (label.Length() != length)
        return false;
    const char* text = label.GetString();
    for (int i = 0; i < length; ++i)
    {
        unsigned char a = static_cast<unsigned char>(text[i]);
        unsigned char b = static_cast<unsigned char>(component[i]);
        if (a >= 'A' && a <= 'Z')
            a = static_cast<unsigned char>(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = static_cast<unsigned char>(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

// Answers the first match in list order, so of two children with equal labels a path reaches the
// earlier one.
vekTree* FindChild(const vekTreeCO& children, const char* component, int length)
{
    const int count = children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = children.GetAt(i);
        if (child != nullptr && LabelEquals(child, component, length))
            return child;
    }
    return nullptr;
}

// Selection, path and menu walks pass over nodes whose type shares no bit with vekDBTYPE_ALL;
// deletion, Broadcast, GetDepth and WriteXML still take them in.
bool IsWalked(const vekTree* node)
{
    return node != nullptr && node->GetMask().HasAny(vekDBTYPE_ALL);
}
} // namespace

vekTree::vekTree(vekTreeData* data, int notify) : vekDBObject(vekDBTYPE_UNKNOWN), m_notify(notify), m_children(0), m_data(data)
{
    if (m_data)
        vekDBObject::SetMask(m_data->GetMask());
}

vekTree::vekTree(std::unique_ptr<vekTreeData> data, int notify) : vekTree(data.release(), notify)
{
}

vekTree::vekTree(const vekString& label, const vekMask& type, int notify)
    : vekDBObject(type), m_notify(notify), m_children(0), m_data(std::make_unique<vekTreeData>(label, type))
{
}

vekTree::~vekTree()
{
    // The parts of a derived class are already gone here, so a watcher sees a plain vekTree, but
    // its parent, record and children are still in place. A watcher must not remove itself during
    // the call: the later entries would move up and one would be missed.
    const auto& watchers = GoneWatchers();
    for (size_t i = 0; i < watchers.size(); ++i)
        watchers[i].first(this, watchers[i].second);
    // A detach-only node goes without the destroyed event, and its record is let go rather than
    // deleted.
    if ((GetFlags() & vekDBSTATE_DETACH_ONLY) != 0)
    {
        // The node data belongs elsewhere.
        (void)m_data.release();
    }
    else if (m_data)
    {
        Notify(vekTREE_DESTROYED, nullptr);
        m_data.reset();
    }
    // Takes this node out of the parent's list, which would otherwise keep a dangling pointer.
    Detach(true);
    // The children forget this node before the list deletes them, so none of them reaches
    // back into a node that is going away.
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
        if (vekTree* child = m_children.GetAt(i))
            child->Detach(false);
    m_children.Clear(true);
}

const vekString& vekTree::EmptyLabel()
{
    return EmptyText();
}

// A hidden node answers true without touching the corners, and its children are not asked either.
// Otherwise the same two corners are handed on through the subtree.
bool vekTree::GetBoundingBox(vekCoordinate& min, vekCoordinate& max)
{
    if (!IsVisible())
        return true;
    vekDBObject::GetBoundingBox(min, max);
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = m_children.GetAt(i);
        if (IsWalked(child))
            child->GetBoundingBox(min, max);
    }
    return true;
}

// The same bits are toggled in the record, so both sets of flags stay in step if they started
// equal. The record's mark follows the visibility only when the visible bit is among them.
void vekTree::ToggleFlags(int bits)
{
    vekDBObject::ToggleFlags(bits);
    if (!m_data)
        return;
    m_data->vekDBObject::ToggleFlags(bits);
    if ((bits & vekDBSTATE_VISIBLE) != 0)
        m_data->SetDataMaskBits(vekTREEDATA_MARK, IsVisible());
}

// Kind 1 asks whether the children can be selected together: there must be some, and the first
// must not be exclusive. Other kinds ask for this node's own selectable bit.
bool vekTree::CanSelect(int kind) const
{
    if (kind == 1)
        return m_children.GetCount() > 0 && !AreChildrenExclusive();
    return (GetFlags() & vekDBSTATE_SELECTABLE) != 0;
}

// Answers the new state, so false means either deselected or not selectable. When an exclusive
// node becomes selected, its parent deselects the siblings; those toggles switch off and so do not
// start another round.
bool vekTree::ToggleSelected(bool redraw)
{
    if (!CanSelect(3))
        return false;
    ToggleFlags(vekDBSTATE_SELECTED);
    const bool selected = IsSelected();
    if (m_data)
        m_data->SetDataMaskBits(vekTREEDATA_MARK, selected);
    if (redraw)
        vekDBView::RequestRedraw();
    if (selected && (GetFlags() & vekDBSTATE_EXCLUSIVE) != 0 && m_parent != nullptr)
        m_parent->DeselectOthers(this);
    return selected;
}

// The first child stands for all of them.
bool vekTree::AreChildrenExclusive() const
{
    const vekTree* first = m_children.GetAt(0);
    return first != nullptr && (first->GetFlags() & vekDBSTATE_EXCLUSIVE) != 0;
}

bool vekTree::AreChildrenSelectable() const
{
    const vekTree* first = m_children.GetAt(0);
    return first != nullptr && (first->GetFlags() & vekDBSTATE_SELECTABLE) != 0;
}

int vekTree::GetChildPaths(vekStringArray& paths) const
{
    paths.RemoveAll();
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekTree* child = m_children.GetAt(i);
        if (IsWalked(child))
            paths.Add(child->GetPath());
    }
    return paths.GetCount();
}

vekTree* vekTree::GetFirstSelectedChild() const
{
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = m_children.GetAt(i);
        if (IsWalked(child) && child->IsSelected())
            return child;
    }
    return nullptr;
}

// The type is held twice: the walks test the node's, FindAncestorOfType the record's.
void vekTree::SetType(const vekMask& type)
{
    vekDBObject::SetMask(type);
    if (m_data)
        m_data->SetMask(type);
}

// Adds a deep copy and leaves the original where it is. The answer 1 means refused, because
// nothing was given or the label is already found here; 0 means added. The label is looked up as a
// path, so a "/" in it leads down the branches.
int vekTree::AcceptDrop(vekTree* other, vekTree** out)
{
    if (other == nullptr)
        return 1;
    if (FindByPath(other->GetLabel()) != nullptr)
        return 1;
    vekTree* clone = AddChild(CloneTree(other));
    if (out != nullptr)
        *out = clone;
    return 0;
}

// With remove false only the back pointer is cleared and the parent still lists the node; the
// destructor uses that for children it is about to delete. After Detach(true) the caller has to
// see to the node's deletion.
vekTree* vekTree::Detach(bool remove)
{
    if (remove && m_parent != nullptr)
        m_parent->RemoveChild(this);
    m_parent = nullptr;
    return this;
}

// The broadcast starts at the root and so comes back down to this subtree too; a node without a
// parent sends nothing.
void vekTree::SendToRoot(vekCallbackInfo& info)
{
    vekTree* top = m_parent;
    if (top == nullptr)
        return;
    while (top->m_parent != nullptr)
        top = top->m_parent;
    top->Broadcast(info);
}

int vekTree::Broadcast(vekCallbackInfo& info)
{
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
        if (vekTree* child = m_children.GetAt(i))
            child->Broadcast(info);
    return count;
}

void vekTree::Show()
{
    if (s_autoExpand)
        SetExpanded(2);
}

// The node is not deleted. Its back pointer is cleared only when it points here, so a node that
// belongs to another parent keeps it.
void vekTree::RemoveChild(vekTree* node)
{
    if (m_children.Remove(node) && node->m_parent == this)
        node->m_parent = nullptr;
}

// True means that the state differed and a toggle was tried; on a node that is not selectable the
// toggle has no effect.
bool vekTree::Select(bool on)
{
    if (IsSelected() == on)
        return false;
    ToggleSelected(true);
    return true;
}

void vekTree::SetFromText(const vekString& text)
{
    if (m_data)
        m_data->SetFromText(text);
}

// Null both when the path leads nowhere and when the node found has no record, so the setters
// below skip either case.
vekTreeData* vekTree::DataAt(const char* path) const
{
    const vekTree* node = FindByPath(path);
    return node != nullptr ? node->m_data.get() : nullptr;
}

void vekTree::SetChildString(const char* path, const vekString& text)
{
    if (vekTreeData* data = DataAt(path))
        data->SetValue(text);
}

void vekTree::SetChildBool(const char* path, bool value)
{
    if (vekTreeData* data = DataAt(path))
        data->SetBool(value);
}

int vekTree::SetChildInt(const char* path, int value)
{
    vekTreeData* data = DataAt(path);
    if (data == nullptr)
        return 0;
    data->SetInt(value);
    return 1;
}

void vekTree::SetChildDouble(const char* path, double value)
{
    if (vekTreeData* data = DataAt(path))
        data->SetDouble(value);
}

void vekTree::SetChildVector(const char* path, const vekVector& vector)
{
    vekTree* branch = FindByPath(path);
    if (branch == nullptr)
        return;
    branch->SetChildDouble("I", vector.GetI());
    branch->SetChildDouble("J", vector.GetJ());
    branch->SetChildDouble("K", vector.GetK());
}

void vekTree::SetChildCoordinate(const char* path, const vekCoordinate& coordinate)
{
    vekTree* branch = FindByPath(path);
    if (branch == nullptr)
        return;
    branch->SetChildDouble("X", coordinate.GetX());
    branch->SetChildDouble("Y", coordinate.GetY());
    branch->SetChildDouble("Z", coordinate.GetZ());
}

const vekString& vekTree::GetGUID() const
{
    return EmptyText();
}

// Without the exclusive bit nothing is toggled and the answer is true. With it the others are
// cleared and the child is toggled, so a child that was already selected ends deselected and the
// answer is false.
bool vekTree::SelectChildExclusive(vekTree* child)
{
    if ((GetFlags() & vekDBSTATE_EXCLUSIVE) == 0 || child == nullptr)
        return true;
    DeselectOthers(child);
    return child->ToggleSelected(false);
}

void vekTree::SetParent(vekTree* node)
{
    m_parent = node;
    Notify(vekTREE_PARENT_SET, this);
}

// The caller owns the record handed back. Passing the one already held must change nothing, or two
// owners would hold it. With null the node keeps its former type.
std::unique_ptr<vekTreeData> vekTree::SetTreeData(vekTreeData* data)
{
    if (data == m_data.get())
        return nullptr;
    std::unique_ptr<vekTreeData> previous = std::move(m_data);
    m_data.reset(data);
    if (m_data)
        vekDBObject::SetMask(m_data->GetMask());
    return previous;
}

int vekTree::GetImage() const
{
    return m_data ? (m_data->GetImageIndex() & 0x1FF) : 0;
}

// The image is the low nine bits, 0 to 511, and the bits above are kept: index 0x605 with image 3
// becomes 0x603. Image 512 wraps to 0.
void vekTree::SetImage(int image)
{
    if (m_data)
        m_data->SetImageIndex((m_data->GetImageIndex() & ~0x1FF) | (image & 0x1FF));
}

vekString vekTree::GetPath() const
{
    std::vector<const vekTree*> chain;
    for (const vekTree* node = this; node != nullptr; node = node->m_parent)
        chain.push_back(node);
    vekString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (it != chain.rbegin())
            path += "/";
        path += (*it)->GetLabel();
    }
    return path;
}

vekTree* vekTree::FindByPath(const char* path, bool, bool strip) const
{
    if (path == nullptr)
        path = "";
    // A full path begins with the root's label, while the search begins below this node, so the
    // node's own part is cut off. At "Cell/Axes" the path "Cell/Axes/X" becomes "/X", whose slash
    // SplitFirst skips. This comparison minds the letter case, the search does not.
    if (strip)
    {
        const vekString own = GetPath();
        const int length = own.Length();
        if (static_cast<int>(std::strlen(path)) > length && std::strncmp(path, own.GetString(), length) == 0)
            path += length;
    }
    const vekTree* node = this;
    // Goes down one level per component and ends with null at the first one not found. An empty
    // path looks for a child with an empty label.
    for (;;)
    {
        const char* component = nullptr;
        int length = 0;
        SplitFirst(path, component, length);
        vekTree* found = FindChild(node->m_children, component, length);
        if (found == nullptr || *path == 0)
            return found;
        node = found;
    }
}

// Reuses the branches that exist but appends a new last node even when one with that label is
// there: "Axes/X/Pos" finds or makes Axes and X, then adds another Pos.
vekTree* vekTree::AddPath(const char* path, int image, const vekMask& type)
{
    const vekString whole(path);
    const int slash = whole.FindChar('/', true);
    vekString last;
    vekString rest;
    if (slash >= 0)
    {
        // A path ending in "/" has an empty last component.
        last = vekString(whole.GetString() + slash + 1);
        // The rest keeps its closing slash: "Axes/X/Pos" is split into "Axes/X/" and "Pos", and
        // SplitFirst drops that slash after X.
        rest = vekString(whole.GetString(), slash + 1);
        // Left in place, a lone "/" would make a branch with an empty label.
        if (rest.CompareWithCase("/"))
            rest.Clear();
    }
    auto data = std::make_unique<vekTreeData>(last, type);
    if (image != 0)
        data->SetImageIndex(image);
    vekTree* node = this;
    const char* remaining = rest.GetString();
    while (*remaining != 0)
    {
        const char* component = nullptr;
        int length = 0;
        SplitFirst(remaining, component, length);
        vekTree* child = FindChild(node->m_children, component, length);
        if (child == nullptr)
        {
            auto made = std::make_unique<vekTree>(vekString(component, length), vekDBTYPE_UNKNOWN, node->m_notify);
            child = made.get();
            // Linked by hand without SetParent, so a branch made on the way fires no parent event;
            // the last node does, through AddChild.
            node->m_children.Add(made.release());
            child->m_parent = node;
        }
        node = child;
    }
    return node->AddData(data.release());
}

vekTree* vekTree::AddPathValue(const char* path, const vekString& value, int image, const vekMask& type)
{
    vekTree* node = AddPath(path, image, type);
    node->m_data->SetValue(value);
    return node;
}

vekTree* vekTree::AddPathDouble(const char* path, double value, int image, const vekMask& type)
{
    vekTree* node = AddPath(path, image, type);
    node->m_data->SetDouble(value);
    return node;
}

vekTree* vekTree::AddPathBool(const char* path, bool value, int image, const vekMask& type)
{
    vekTree* node = AddPath(path, image, type);
    node->m_data->SetBool(value);
    return node;
}

// The child takes this node's notification value, so a node added below a silent one is silent
// too.
vekTree* vekTree::AddData(vekTreeData* data)
{
    return AddChild(std::make_unique<vekTree>(data, m_notify));
}

vekTree* vekTree::AddData(std::unique_ptr<vekTreeData> data)
{
    return AddChild(std::make_unique<vekTree>(std::move(data), m_notify));
}

// Null, this node itself and its ancestors are refused with null, since a loop would make the
// walks endless; a refused node stays with the caller. A node that has a parent is moved, and
// adding a present child again puts it at the end.
vekTree* vekTree::AddChild(vekTree* node)
{
    if (node == nullptr)
        return nullptr;
    if (node == this)
        return nullptr;
    // Only a node with children can be an ancestor of this one.
    if (node->m_children.GetCount() > 0)
        for (const vekTree* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent)
            if (ancestor == node)
                return nullptr;
    if (node->m_parent != nullptr)
        node->Detach(true);
    m_children.Add(node);
    node->SetParent(this);
    return node;
}

vekString vekTree::GetChildString(const char* path) const
{
    const vekTreeData* data = DataAt(path);
    return data != nullptr ? data->GetValue() : vekString();
}

// The default covers a missing node, a missing record and a value for which GetInt answers false.
int vekTree::GetChildInt(const char* path, int defaultValue) const
{
    const vekTreeData* data = DataAt(path);
    int value = 0;
    return data != nullptr && data->GetInt(value) ? value : defaultValue;
}

double vekTree::GetChildDouble(const char* path, double defaultValue) const
{
    const vekTreeData* data = DataAt(path);
    double value = 0.0;
    return data != nullptr && data->GetDouble(value) ? value : defaultValue;
}

// The default covers only a missing node or record; a value that GetAsBool does not set reads as
// false.
bool vekTree::GetChildBool(const char* path, bool defaultValue) const
{
    const vekTreeData* data = DataAt(path);
    if (data == nullptr)
        return defaultValue;
    bool value = false;
    data->GetValue().GetAsBool(value);
    return value;
}

vekCoordinate vekTree::GetChildCoordinate(const char* path) const
{
    const vekTree* branch = FindByPath(path);
    if (branch == nullptr)
        return vekCoordinate();
    return vekCoordinate(branch->GetChildDouble("X", 0.0), branch->GetChildDouble("Y", 0.0),
                         branch->GetChildDouble("Z", 0.0));
}

vekVector vekTree::GetChildVector(const char* path) const
{
    const vekTree* branch = FindByPath(path);
    if (branch == nullptr)
        return vekVector();
    return vekVector(branch->GetChildDouble("I", 0.0), branch->GetChildDouble("J", 0.0),
                     branch->GetChildDouble("K", 0.0));
}

// Answers 0 without sending unless the notification value is exactly 1 and there is a record to
// send through.
int vekTree::Notify(int code, void* data) const
{
    if (m_notify != 1 || !m_data)
        return 0;
    return m_data->FireEvent(code, data);
}

int vekTree::NotifyText(int code, const char* text)
{
    if (m_notify != 1 || !m_data)
        return 0;
    return m_data->FireMessage(code, text, this);
}

int vekTree::ForwardEvent(vekCallbackInfo& info) const
{
    if (m_notify != 1 || !m_data)
        return 0;
    return m_data->ForwardEvent(info);
}

// Mode 0 clears the selection, mode 1 completes it, and mode 2 selects children at steady steps
// together with the last one. Children already in the wanted state are not toggled, and those not
// walked do not use up a step.
void vekTree::SelectChildren(int mode, int step)
{
    bool tried = false;
    vekTree* last = nullptr;
    // Starting at step makes the first child a hit: with step 3 and eight children, 0, 3 and 6 are
    // selected, and 7 follows after the loop. A step of 0 or less hits only the first child.
    int counter = step;
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = m_children.GetAt(i);
        if (!IsWalked(child))
            continue;
        last = child;
        bool toggle = false;
        if (mode == 0)
            toggle = child->IsSelected();
        else if (mode == 1)
            toggle = !child->IsSelected();
        else if (mode == 2)
        {
            if (counter == step)
            {
                counter = 0;
                toggle = !child->IsSelected();
            }
            else
                toggle = child->IsSelected();
            ++counter;
        }
        if (toggle)
        {
            child->ToggleSelected(false);
            tried = true;
        }
    }
    if (mode == 2 && last != nullptr && !last->IsSelected())
    {
        last->ToggleSelected(false);
        tried = true;
    }
    if (tried)
        Invalidate();
}

bool vekTree::DeselectOthers(vekTree* except)
{
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = m_children.GetAt(i);
        // A toggle on a child that is not selected would select it, hence the test.
        if (IsWalked(child) && child != except && child->IsSelected())
            child->ToggleSelected(false);
    }
    return true;
}

vekTree* vekTree::KeepFirstSelected(bool keep)
{
    vekTree* kept = nullptr;
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = m_children.GetAt(i);
        if (!IsWalked(child) || !child->IsSelected())
            continue;
        if (keep && kept == nullptr)
            kept = child;
        else
            child->ToggleSelected(false);
    }
    return kept;
}

void vekTree::SelectAllChildren()
{
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekTree* child = m_children.GetAt(i);
        if (IsWalked(child) && !child->IsSelected())
            child->ToggleSelected(false);
    }
}

// The explicit stack keeps a deep tree from using up the call stack, and pushing in reverse visits
// the children in list order. Each step clears only children, so this node keeps its own
// selection.
void vekTree::DeselectSubtree()
{
    std::vector<vekTree*> stack{this};
    while (!stack.empty())
    {
        vekTree* node = stack.back();
        stack.pop_back();
        node->KeepFirstSelected(false);
        for (int i = node->m_children.GetCount() - 1; i >= 0; --i)
            if (vekTree* child = node->m_children.GetAt(i); IsWalked(child))
                stack.push_back(child);
    }
}

// This node becomes draggable, while the subtrees of its children start to accept drops; its own
// drop bit is left alone.
void vekTree::SetDragAndDrop(bool on)
{
    if (((GetFlags() & vekDBSTATE_DRAGGABLE) != 0) != on)
        ToggleFlags(vekDBSTATE_DRAGGABLE);
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
        if (vekTree* child = m_children.GetAt(i); IsWalked(child))
            child->SetAcceptsDrops(on);
}

void vekTree::SetAcceptsDrops(bool on)
{
    std::vector<vekTree*> stack{this};
    while (!stack.empty())
    {
        vekTree* node = stack.back();
        stack.pop_back();
        if (((node->GetFlags() & vekDBSTATE_ACCEPTS_DROPS) != 0) != on)
            node->ToggleFlags(vekDBSTATE_ACCEPTS_DROPS);
        for (int i = node->m_children.GetCount() - 1; i >= 0; --i)
            if (vekTree* child = node->m_children.GetAt(i); IsWalked(child))
                stack.push_back(child);
    }
}

// Only state 2 expands, other values collapse. The event goes out on each call, even when the
// state stays the same.
void vekTree::SetExpanded(int state)
{
    SetFlags(vekDBSTATE_EXPANDED, state == 2);
    Notify(state == 2 ? vekTREE_EXPANDED : vekTREE_COLLAPSED, this);
}

void vekTree::AddGoneWatcher(GoneCallback callback, void* context)
{
    if (callback != nullptr)
        GoneWatchers().emplace_back(callback, context);
}

// Takes out the first entry that matches in both callback and context, so a pair added twice needs
// two removals. A context must be removed before it goes away, or the next node destroyed would
// call back with it.
void vekTree::RemoveGoneWatcher(GoneCallback callback, void* context)
{
    auto& watchers = GoneWatchers();
    for (auto it = watchers.begin(); it != watchers.end(); ++it)
        if (it->first == callback && it->second == context)
        {
            watchers.erase(it);
            return;
        }
}

void vekTree::SetAutoExpand(bool on)
{
    s_autoExpand = on;
}

// With children, answers the number after the last one used: from 100, three walked children take
// 100 to 102 and the answer is 103. A node without children adds one item and answers firstCommand
// itself.
int vekTree::AddChildrenToMenu(vekMenuDef& menu, int firstCommand)
{
    const vekString text = m_data ? m_data->GetText() : vekString();
    if (m_children.GetCount() == 0)
    {
        menu.AddItem(text, firstCommand, false, false, 0);
        return firstCommand;
    }
    menu.AddSubMenu(text, true, false);
    int command = firstCommand;
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekTree* child = m_children.GetAt(i);
        if (!IsWalked(child))
            continue;
        menu.AddItem(child->m_data ? child->m_data->GetText() : vekString(), command++, true, false, 0);
    }
    menu.AddItem(".", 1, true, false, 0);
    return command;
}

// The clone has no parent, belongs to the caller and has notification on, whatever the source had.
// Copies are plain vekTree nodes, so what a derived class holds is not taken over, and a node
// without a record gets an empty one.
vekTree* vekTree::CloneTree(const vekTree* node)
{
    if (node == nullptr)
        return nullptr;
    auto data = node->m_data ? std::make_unique<vekTreeData>(*node->m_data)
                             : std::make_unique<vekTreeData>(vekString(), vekDBTYPE_UNKNOWN);
    auto clone = std::make_unique<vekTree>(data.release(), 1);
    const int count = node->m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekTree* child = node->m_children.GetAt(i);
        if (IsWalked(child))
            clone->AddChild(CloneTree(child));
    }
    return clone.release();
}

void vekTree::Dump(vekFile& file, const char* prefix) const
{
    if (m_data)
        m_data->Dump(file, prefix);
    if (m_children.GetCount() == 0)
        return;
    // The prefix "Model" and the text "Axes" give the children the prefix "Model/Axes".
    vekString childPrefix(prefix);
    childPrefix += "/";
    if (m_data)
        childPrefix += m_data->GetText();
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekTree* child = m_children.GetAt(i);
        if (IsWalked(child))
            child->Dump(file, childPrefix);
    }
}

int vekTree::GetChildLabels(vekStringList& labels) const
{
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
        if (const vekTree* child = m_children.GetAt(i))
            labels.Add(child->GetLabel());
    return count;
}

vekString vekTree::GetTypedName() const
{
    vekString name = GetTypeText(GetMask(), 0);
    name += "\\";
    name += GetLabel();
    return name;
}

// Starts at the parent, so the node itself is not considered; one shared type bit is enough.
vekTree* vekTree::FindAncestorOfType(const vekMask& type) const
{
    for (vekTree* node = m_parent; node != nullptr; node = node->m_parent)
        if (node->m_data && node->m_data->GetMask().HasAny(type))
            return node;
    return nullptr;
}

// Counts the levels below this node: a leaf gives 0, a node whose children are leaves 1.
int vekTree::GetDepth() const
{
    int deepest = 0;
    std::vector<std::pair<const vekTree*, int>> stack{{this, 0}};
    while (!stack.empty())
    {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        const int count = node->m_children.GetCount();
        for (int i = 0; i < count; ++i)
            if (const vekTree* child = node->m_children.GetAt(i))
                stack.emplace_back(child, depth + 1);
    }
    return deepest;
}

// Writes one section per node, with its flags, the record, the properties of a derived class and
// then the children nested inside. A child marked as not saved is left out with its whole subtree.
void vekTree::WriteXML(vekDataSaver& saver) const
{
    vekString name = GetTypeText(GetMask(), 0);
    if (name.IsEmpty())
        name = "Unknown"; // a node without type still needs an element name
    saver.BeginSection(name);
    saver.WriteInt("StateMask", GetFlags());
    saver.BeginSection("TreeData");
    saver.WriteString("Label", GetLabel());
    saver.WriteString("Value", m_data ? m_data->GetValue() : vekString());
    saver.WriteInt("DataMask", m_data ? static_cast<int32_t>(m_data->GetDataMask()) : 0);
    saver.WriteInt("StateMask", m_data ? m_data->GetFlags() : vekDBSTATE_VISIBLE);
    saver.EndSection();
    WriteProperties(saver);
    bool childrenBegun = false;
    const int count = m_children.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekTree* child = m_children.GetAt(i);
        if (child == nullptr || (child->GetFlags() & vekDBSTATE_NOSAVE) != 0)
            continue;
        // Opened at the first child written, so a node with none to save has no such section,
        // which ReadXMLAt takes as a finished node.
        if (!childrenBegun)
        {
            saver.BeginSection("Children");
            childrenBegun = true;
        }
        child->WriteXML(saver);
    }
    if (childrenBegun)
        saver.EndSection();
    saver.EndSection();
}

void vekTree::WriteProperties(vekDataSaver&) const
{
}

void vekTree::ReadProperties(vekDataLoader&)
{
}

void vekTree::ReadNodeXML(vekDataLoader& loader)
{
    int32_t number = 0;
    if (loader.ReadInt("StateMask", number))
        AssignFlags(number);
    if (!m_data || !loader.EnterSection("TreeData"))
        return;
    // Both edit bits are switched on before the label and value are set. The stored DataMask is
    // applied after them, so its bits win; without one the edit bits stay on.
    m_data->SetDataMaskBits(vekTREEDATA_LABEL_EDIT | vekTREEDATA_VALUE_EDIT, true);
    vekString text;
    if (loader.ReadString("Label", text))
        m_data->SetFromText(text);
    if (loader.ReadString("Value", text))
        m_data->SetValue(text);
    if (loader.ReadInt("DataMask", number))
        m_data->SetDataMask(static_cast<uint32_t>(number));
    if (loader.ReadInt("StateMask", number))
        m_data->AssignFlags(number);
    loader.LeaveSection();
}

// On failure the children added by reading are deleted, and the flags and the record's content are
// put back. A section without a name is refused before anything has changed.
bool vekTree::ReadXML(vekDataLoader& loader)
{
    vekString name;
    loader.GetSectionName(name);
    if (name.IsEmpty())
        return false;
    // What reading may change on this node, to put back when the document proves bad.
    const int flags = GetFlags();
    const int childCount = m_children.GetCount();
    std::unique_ptr<vekTreeData> saved = m_data ? std::make_unique<vekTreeData>(*m_data) : nullptr;
    if (ReadXMLAt(loader, 0))
        return true;
    // Each deleted node leaves the list through Detach in its destructor, which is what ends the
    // loop. Working from the end spares the children that were there before.
    while (m_children.GetCount() > childCount)
        delete m_children.GetAt(m_children.GetCount() - 1);
    AssignFlags(flags);
    if (saved)
        m_data->RestoreContent(*saved);
    return false;
}

// Depth is 0 at the node where reading starts; going beyond MAX_XML_DEPTH fails the whole read,
// which bounds the recursion.
bool vekTree::ReadXMLAt(vekDataLoader& loader, int depth)
{
    if (depth > MAX_XML_DEPTH)
        return false;
    ReadNodeXML(loader);
    ReadProperties(loader);
    if (!loader.EnterSection("Children"))
        return true;
    bool ok = true;
    for (int n = 1; ok && loader.EnterChildAt(n); ++n)
    {
        // The child is attached before it is read, so a failure further down still finds it in the
        // list for removal. It is a plain vekTree, whatever class was written.
        vekTree* child = AddChild(std::make_unique<vekTree>(std::make_unique<vekTreeData>("TempName", vekDBTYPE_UNKNOWN), 1));
        ok = child->ReadXMLAt(loader, depth + 1);
        loader.LeaveSection();
    }
    // Reached after a failure too, so the loader leaves each section that was entered.
    loader.LeaveSection();
    return ok;
}
