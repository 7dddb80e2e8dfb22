/*
 * Builds, reads and changes parts of a node tree by name, so that callers need not handle each
 * node themselves. Nearly every call first resolves its parent path through FindNode, which tries
 * the search base, the node found last, a path lookup and finally a walk over labels. Added values
 * then get the helper's current type, mask bits and flags, while reads fall back to a default and
 * writes do nothing when the parent is absent. The helper owns none of the nodes it points to; a
 * watcher registered with vekTree clears its pointers when a node goes away.
 */
#include "vekTreeHelper.h"

#include "vekCoordinate.h"
#include "vekDBTypeTable.h"
#include "vekDataSaver.h"
#include "vekErrorMGR.h"
#include "vekProperty.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekUtils.h"
#include "vekVector.h"

namespace
{
// Image index of coordinate and vector branches (the link image).
constexpr int LINK_IMAGE = 24;

// The leading slash makes the name a path step below the node it is used on: "X" becomes "/X". A
// null name gives just "/".
vekString ChildPath(const char* name)
{
    return vekString("/") + (name != nullptr ? name : "");
}

// Fills the property from a node by its value type; false when the node holds no typed value.
bool ReadInto(const vekTree& node, vekProperty& property)
{
    const vekTreeData* data = node.GetTreeDataConst();
    if (data == nullptr)
        return false;
    const uint32_t type = data->GetDataMask() & vekTREEDATA_TYPE;
    // The type bits were set by the vekTreeData setters. Should several be on, the first test that
    // fits wins, integer before double before bool before string.
    if ((type & vekTREEDATA_INT) != 0)
    {
        // GetInt leaves its argument alone when the text has no integer, so this 0 is what the
        // property then receives.
        int value = 0;
        data->GetInt(value);
        property.SetInt(value);
    }
    else if ((type & vekTREEDATA_DOUBLE) != 0)
    {
        double value = 0.0;
        data->GetDouble(value);
        property.SetDouble(value);
    }
    else if ((type & vekTREEDATA_BOOL) != 0)
    {
        bool value = false;
        data->GetBool(value);
        property.SetBool(value);
    }
    else if ((type & vekTREEDATA_STRING) != 0)
        property.SetString(data->GetValue());
    else
        return false;
    return true;
}
} // namespace

// The other constructors delegate to this one, so each helper registers exactly once, and the
// destructor removes the same function and address pair.
vekTreeHelper::vekTreeHelper(vekTree* root) : m_root(root), m_searchBase(root), m_type(vekDBTYPE_UNKNOWN)
{
    vekTree::AddGoneWatcher(&vekTreeHelper::Forget, this);
}

vekTreeHelper::vekTreeHelper(vekTree* node, const char* path) : vekTreeHelper(node)
{
    SetRoot(node, path);
}

// The root stays null, so AddBranch without a parent path answers null on such a helper; calls
// that go through FindNode work from the search base.
vekTreeHelper::vekTreeHelper(vekTree* searchBase, SearchBaseOnly) : vekTreeHelper(nullptr)
{
    m_searchBase = searchBase;
}

vekTreeHelper::~vekTreeHelper()
{
    vekTree::RemoveGoneWatcher(&vekTreeHelper::Forget, this);
}

vekTreeHelper vekTreeHelper::ForSearchBase(vekTree* searchBase)
{
    // Returned without a copy (C++17), so the address registered in the constructor is that of the
    // caller's object.
    return vekTreeHelper(searchBase, SearchBaseOnly{});
}

// Compares addresses only and never touches the node. The tests are independent because one node
// can be root, search base and last found node at once; afterwards lookups behave as for a helper
// without that node.
void vekTreeHelper::Forget(const vekTree* node, void* context)
{
    auto* helper = static_cast<vekTreeHelper*>(context);
    if (helper->m_last == node)
        helper->m_last = nullptr;
    if (helper->m_root == node)
        helper->m_root = nullptr;
    if (helper->m_searchBase == node)
        helper->m_searchBase = nullptr;
}

void vekTreeHelper::SetRoot(vekTree* node, const char* path)
{
    // A null or empty path keeps the node itself. A path that leads nowhere leaves root and search
    // base null, so later lookups find nothing.
    m_root = node != nullptr && path != nullptr && *path != 0 ? node->FindByPath(path) : node;
    // The remembered node may lie outside the new root, and FindNode would return it without
    // checking.
    m_last = nullptr;
    m_searchBase = m_root;
}

// Shared frame of the single-value adders: find the parent, let the callable create the node below
// it, then stamp it. The callable runs before this returns, so its captures by reference stay
// valid. Without a parent nothing is created.
template <typename Make>
vekTree* vekTreeHelper::AddValue(const char* parentPath, Make make)
{
    vekTree* parent = FindNode(parentPath);
    if (parent == nullptr)
        return nullptr;
    vekTree* node = make(*parent);
    Stamp(node);
    return node;
}

void vekTreeHelper::Stamp(vekTree* node) const
{
    node->SetType(m_type);
    // Bits are only switched on, so the value type set when the value was stored is kept.
    node->GetTreeData()->SetDataMaskBits(static_cast<uint32_t>(m_dataMaskBits), true);
    node->SetFlags(m_nodeFlags, true);
}

vekTree* vekTreeHelper::AddBranch(const char* name, int image, int flags)
{
    if (m_root == nullptr)
        return nullptr;
    vekTree* branch = m_root->AddPath(ChildPath(name), image, vekDBTYPE_UNKNOWN);
    branch->SetFlags(flags, true);
    // Remembering the branch lets the next calls name it as parent by its bare label: after
    // AddBranch("Limits", ...), a parent path "Limits" is answered from m_last without a search.
    m_last = branch;
    return branch;
}

vekTree* vekTreeHelper::AddBranch(const char* name, const char* parentPath, int image, int flags)
{
    vekTree* parent = FindNode(parentPath);
    // A parent path that resolves to the root is refused, including an empty one while the search
    // base is the root; the overload without a parent path adds there.
    if (parent == nullptr || parent == m_root)
        return nullptr;
    vekTree* branch = parent->AddPath(ChildPath(name), image, vekDBTYPE_UNKNOWN);
    branch->SetFlags(flags, true);
    m_last = branch;
    return branch;
}

vekTree* vekTreeHelper::AddString(const char* name, const vekString& value, const char* parentPath)
{
    return AddValue(parentPath, [&](vekTree& parent) { return parent.AddPathValue(ChildPath(name), value, m_imageIndex, vekDBTYPE_UNKNOWN); });
}

vekTree* vekTreeHelper::AddBool(const char* name, bool value, const char* parentPath)
{
    return AddValue(parentPath, [&](vekTree& parent) { return parent.AddPathBool(ChildPath(name), value, m_imageIndex, vekDBTYPE_UNKNOWN); });
}

vekTree* vekTreeHelper::AddInt(const char* name, int value, const char* parentPath)
{
    return AddValue(parentPath, [&](vekTree& parent) {
        // Created with image 0 first, then given value and image through its data; SetInt also
        // sets the integer type bit that ReadInto looks for.
        vekTree* node = parent.AddPath(ChildPath(name), 0, vekDBTYPE_UNKNOWN);
        node->GetTreeData()->SetInt(value);
        node->GetTreeData()->SetImageIndex(m_imageIndex);
        return node;
    });
}

vekTree* vekTreeHelper::AddDouble(const char* name, double value, const char* parentPath)
{
    return AddValue(parentPath, [&](vekTree& parent) { return parent.AddPathDouble(ChildPath(name), value, m_imageIndex, vekDBTYPE_UNKNOWN); });
}

vekTree* vekTreeHelper::AddTriple(const char* name, const char* const names[3], const double values[3],
                                  const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    if (parent == nullptr)
        return nullptr;
    vekTree* branch = parent->AddPath(ChildPath(name), LINK_IMAGE, vekDBTYPE_UNKNOWN);
    // The branch gets the type but not the mask bits and node flags, which go to its three leaves
    // only. A branch save state of 0 marks the branch itself as not to be saved.
    branch->SetType(m_type);
    if (m_branchSaveState == 0)
        branch->SetFlags(vekDBSTATE_NOSAVE, true);
    for (int i = 0; i < 3; ++i)
        Stamp(branch->AddPathDouble(ChildPath(names[i]), values[i], m_imageIndex, vekDBTYPE_UNKNOWN));
    return branch;
}

vekTree* vekTreeHelper::AddCoordinate(const char* name, const vekCoordinate& value, const char* parentPath)
{
    static const char* const kNames[3] = {"X", "Y", "Z"};
    // A coordinate (1, 2, 3) named "Center" becomes a branch "Center" with the double leaves X=1,
    // Y=2 and Z=3; AddVector does the same with I, J and K.
    const double values[3] = {value.GetX(), value.GetY(), value.GetZ()};
    return AddTriple(name, kNames, values, parentPath);
}

vekTree* vekTreeHelper::AddVector(const char* name, const vekVector& value, const char* parentPath)
{
    static const char* const kNames[3] = {"I", "J", "K"};
    const double values[3] = {value.GetI(), value.GetJ(), value.GetK()};
    return AddTriple(name, kNames, values, parentPath);
}

vekTree* vekTreeHelper::AddNode(vekTree* node, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    // When no parent is found the node has not been handed on, so it remains the caller's to
    // delete.
    return parent != nullptr ? parent->AddChild(node) : nullptr;
}

vekTree* vekTreeHelper::AddProperty(const vekProperty& property, const char* parentPath)
{
    const char* name = property.GetName();
    switch (property.GetType())
    {
    case vekProperty::TYPE_BOOL:
        return AddBool(name, property.GetBool(), parentPath);
    case vekProperty::TYPE_INT:
        return AddInt(name, property.GetInt(), parentPath);
    case vekProperty::TYPE_DOUBLE:
        return AddDouble(name, property.GetDouble(), parentPath);
    case vekProperty::TYPE_STRING:
        return AddString(name, property.GetString(), parentPath);
    // A property of another type, such as an empty one, adds nothing and answers null.
    default:
        return nullptr;
    }
}

// Resolves a parent path for the other methods and remembers the result in m_last. An empty path
// means the search base and leaves m_last alone; a failed search clears it.
vekTree* vekTreeHelper::FindNode(const char* path)
{
    if (path == nullptr || *path == 0)
        return m_searchBase;
    const vekString wanted(path);
    // Compares the node's label with the whole path, so only a bare label can hit. A node found as
    // "A/B" is afterwards also the answer for "B", ahead of any other node of that label.
    if (m_last != nullptr && m_last->GetLabel() == wanted)
        return m_last;
    vekTree* found = m_searchBase != nullptr ? m_searchBase->FindByPath(path) : nullptr;
    if (found == nullptr && m_searchBase != nullptr)
    {
        // A label may name several nodes; the first in walk order is taken, and a second one
        // is reported so that the choice is never silent.
        vekTreeIT it(m_searchBase, vekDBTYPE_ALL, 4);
        // The walk goes on after the first match only to learn whether there is a second, and
        // stops there.
        while (it.Next())
        {
            if (!(it.GetCurrent()->GetLabel() == wanted))
                continue;
            if (found == nullptr)
            {
                found = it.GetCurrent();
                continue;
            }
            vekErrorMGR::Report(Translate("More than one node carries the label; the first is taken:"), path, -1, -1, 2);
            break;
        }
    }
    m_last = found;
    return found;
}

// The child is looked up strictly by path from the parent, without the label walk. m_last stays at
// the parent, so a run of calls with the same parent label searches once.
vekTree* vekTreeHelper::FindChild(const char* childPath, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    return parent != nullptr ? parent->FindByPath(childPath) : nullptr;
}

vekString vekTreeHelper::GetString(const char* childPath, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    return parent != nullptr ? parent->GetChildString(childPath) : vekString();
}

int vekTreeHelper::GetInt(const char* childPath, int defaultValue, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    // The default serves twice: here for an absent parent, and passed down to GetChildInt for the
    // child.
    return parent != nullptr ? parent->GetChildInt(childPath, defaultValue) : defaultValue;
}

double vekTreeHelper::GetDouble(const char* childPath, double defaultValue, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    return parent != nullptr ? parent->GetChildDouble(childPath, defaultValue) : defaultValue;
}

bool vekTreeHelper::GetBool(const char* childPath, bool defaultValue, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    return parent != nullptr ? parent->GetChildBool(childPath, defaultValue) : defaultValue;
}

vekCoordinate vekTreeHelper::GetCoordinate(const char* childPath, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    return parent != nullptr ? parent->GetChildCoordinate(childPath) : vekCoordinate();
}

vekVector vekTreeHelper::GetVector(const char* childPath, const char* parentPath)
{
    vekTree* parent = FindNode(parentPath);
    return parent != nullptr ? parent->GetChildVector(childPath) : vekVector();
}

bool vekTreeHelper::GetProperty(const char* childPath, vekProperty& out, const char* parentPath)
{
    const vekTree* child = FindChild(childPath, parentPath);
    if (child == nullptr)
        return false;
    // Read into a local property first, so the caller's one is untouched whenever the answer is
    // false.
    vekProperty read(child->GetLabel());
    if (!ReadInto(*child, read) || read.GetType() == vekProperty::TYPE_EMPTY)
        return false;
    out = read;
    return true;
}

// Fills the property it is given, looking the child up by the property's name. With no such child
// the content stays, so a property preset to 5 keeps 5 and the answer is still true; false means
// it is empty.
bool vekTreeHelper::GetProperty(vekProperty& property, const char* parentPath)
{
    if (const vekTree* child = FindChild(property.GetName(), parentPath))
        ReadInto(*child, property);
    return property.GetType() != vekProperty::TYPE_EMPTY;
}

int vekTreeHelper::GetChildEditMode(const char* childPath, const char* parentPath)
{
    const vekTree* child = FindChild(childPath, parentPath);
    // 0 stands both for an absent child and for an edit mode of 0.
    return child != nullptr && child->GetTreeDataConst() != nullptr ? child->GetTreeDataConst()->GetEditMode() : 0;
}

void vekTreeHelper::SaveChildValue(const char* childPath, vekDataSaver& saver)
{
    // Looks straight below the search base, so neither m_last nor the label walk plays a part. The
    // path doubles as the key in the saver, and an absent child writes nothing.
    const vekTree* child = m_searchBase != nullptr ? m_searchBase->FindByPath(childPath) : nullptr;
    if (child != nullptr && child->GetTreeDataConst() != nullptr)
        saver.WriteString(childPath, child->GetTreeDataConst()->GetValue());
}

// Like the other setters below, gives no sign when the parent is not found; a caller that has to
// know can ask FindNode first.
void vekTreeHelper::SetString(const char* childPath, const vekString& value, const char* parentPath)
{
    if (vekTree* parent = FindNode(parentPath))
        parent->SetChildString(childPath, value);
}

void vekTreeHelper::SetInt(const char* childPath, int value, const char* parentPath)
{
    if (vekTree* parent = FindNode(parentPath))
        parent->SetChildInt(childPath, value);
}

void vekTreeHelper::SetDouble(const char* childPath, double value, const char* parentPath)
{
    if (vekTree* parent = FindNode(parentPath))
        parent->SetChildDouble(childPath, value);
}

void vekTreeHelper::SetBool(const char* childPath, bool value, const char* parentPath)
{
    if (vekTree* parent = FindNode(parentPath))
        parent->SetChildBool(childPath, value);
}

void vekTreeHelper::SetCoordinate(const char* childPath, const vekCoordinate& value, const char* parentPath)
{
    if (vekTree* parent = FindNode(parentPath))
        parent->SetChildCoordinate(childPath, value);
}

void vekTreeHelper::SetVector(const char* childPath, const vekVector& value, const char* parentPath)
{
    if (vekTree* parent = FindNode(parentPath))
        parent->SetChildVector(childPath, value);
}

// Counterpart of AddProperty for existing parents: the property's name is the child path and its
// type picks the setter. An empty property changes nothing.
void vekTreeHelper::SetProperty(const vekProperty& property, const char* parentPath)
{
    const char* name = property.GetName();
    switch (property.GetType())
    {
    case vekProperty::TYPE_BOOL:
        SetBool(name, property.GetBool(), parentPath);
        break;
    case vekProperty::TYPE_INT:
        SetInt(name, property.GetInt(), parentPath);
        break;
    case vekProperty::TYPE_DOUBLE:
        SetDouble(name, property.GetDouble(), parentPath);
        break;
    case vekProperty::TYPE_STRING:
        SetString(name, property.GetString(), parentPath);
        break;
    default:
        break;
    }
}

void vekTreeHelper::SetChildDataMaskBits(const char* childPath, int bits, bool on, const char* parentPath)
{
    vekTree* child = FindChild(childPath, parentPath);
    // Goes through the node's data, so the tree's callback receives vekTREE_DATA_MASK even if the
    // bits were already so.
    if (child != nullptr && child->GetTreeData() != nullptr)
        child->GetTreeData()->SetDataMaskBits(static_cast<uint32_t>(bits), on);
}

void vekTreeHelper::SetChildImage(const char* childPath, int image, const char* parentPath)
{
    if (vekTree* child = FindChild(childPath, parentPath))
        child->SetImage(image);
}

void vekTreeHelper::SetChildEditMode(const char* childPath, int mode, const char* parentPath)
{
    vekTree* child = FindChild(childPath, parentPath);
    if (child != nullptr && child->GetTreeData() != nullptr)
        child->GetTreeData()->SetEditMode(mode);
}
