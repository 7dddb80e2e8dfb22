/*
 * Keeps a list of trees with a walking cursor, and a registry that maps up to four numbers to such
 * lists. Construction adds a gone watcher to the tree class, so a destroyed tree drops out of the
 * list, and destruction removes the watcher again. Registering is a separate step, and lookups by
 * number search the positions handed out so far. The current selection is kept as a position, so
 * it follows a render database that is registered again under the same number.
 */
#include "vekRenderDB.h"

#include "vekDBView.h"
#include "vekErrorMGR.h"
#include "vekTree.h"
#include "vekUtils.h"

namespace
{
constexpr int CLEARED = -1;

struct Registry
{
    vekRenderDB* renderDBs[vekRenderDB::REGISTRY_SIZE] = {};
    int numbers[vekRenderDB::REGISTRY_SIZE] = {CLEARED, CLEARED, CLEARED, CLEARED};
    int used = 0; // positions handed out so far
    int current = -1;
};

Registry& TheRegistry()
{
    static Registry s_registry;
    return s_registry;
}

// Positions not yet handed out also hold -1 but are not searched, so looking for CLEARED finds
// only a position that was used and then freed.
int PositionOf(int number)
{
    const Registry& registry = TheRegistry();
    for (int i = 0; i < registry.used; ++i)
        if (registry.numbers[i] == number)
            return i;
    return -1;
}
} // namespace

vekRenderDB::vekRenderDB(int number) : vekTreeCO(1), m_number(number)
{
    vekTree::AddGoneWatcher(&vekRenderDB::ForgetTree, this);
}

vekRenderDB::~vekRenderDB()
{
    vekTree::RemoveGoneWatcher(&vekRenderDB::ForgetTree, this);
    // Another render database may have been registered since under the same number; it keeps its
    // place.
    const int position = PositionOf(m_number);
    if (position >= 0 && TheRegistry().renderDBs[position] == this)
        UnregisterRenderDB(this);
}

void vekRenderDB::ForgetTree(const vekTree* node, void* context)
{
    auto* renderDB = static_cast<vekRenderDB*>(context);
    const int index = renderDB->IndexOf(node);
    if (index < 0)
        return;
    // The base Remove is called directly, because the one of this class would invalidate a node
    // that is being destroyed.
    renderDB->vekTreeCO::Remove(node);
    // The cursor is the index of the next tree. With the cursor at 2, losing index 0 makes it 1,
    // and Next still answers the tree that was at index 2.
    if (renderDB->m_cursor > index)
        --renderDB->m_cursor;
}

int vekRenderDB::Add(vekTree* tree)
{
    if (Contains(tree))
        return -1;
    vekTreeCO::Add(tree);
    vekDBView::RequestRedraw();
    return GetCount() - 1;
}

void vekRenderDB::Remove(vekTree* tree)
{
    vekTreeCO::Remove(tree);
    if (tree != nullptr)
        tree->Invalidate();
    vekDBView::RequestRedraw();
}

void vekRenderDB::Reset()
{
    vekTreeCO::Reset();
    m_cursor = 0;
    vekDBView::RequestRedraw();
}

vekTree* vekRenderDB::First()
{
    m_cursor = 1;
    return GetAt(0);
}

vekTree* vekRenderDB::Next()
{
    vekTree* tree = GetAt(m_cursor);
    // A null entry inside the list is stepped over by the next call, while at the end the cursor
    // stays where it is.
    if (tree != nullptr || m_cursor < GetCount())
        ++m_cursor;
    return tree;
}

void vekRenderDB::InvalidateAll()
{
    for (int i = 0; i < GetCount(); ++i)
        if (vekTree* tree = GetAt(i))
            tree->Invalidate();
}

void vekRenderDB::GetColours(uint32_t& first, uint32_t& second) const
{
    first = m_firstColour;
    second = m_secondColour;
}

void vekRenderDB::SetColours(uint32_t first, uint32_t second)
{
    m_firstColour = first;
    m_secondColour = second;
}

bool RegisterRenderDB(vekRenderDB* renderDB)
{
    if (renderDB == nullptr)
        return false;
    if (renderDB->GetNumber() == CLEARED)
    {
        vekErrorMGR::Report(Translate("A render database cannot be registered with the number -1"), "", -1, -1, 4);
        return false;
    }
    Registry& registry = TheRegistry();
    // The number's own position comes first, then a freed one, then an unused one. With 5 and 7
    // registered and 5 cleared again, registering 9 takes position 0 and leaves used at 2.
    int position = PositionOf(renderDB->GetNumber());
    if (position < 0)
        position = PositionOf(CLEARED);
    if (position < 0 && registry.used < vekRenderDB::REGISTRY_SIZE)
        position = registry.used++;
    if (position < 0)
    {
        vekString message = Translate("There is no room for another render database: ");
        message.AppendInt(renderDB->GetNumber());
        vekErrorMGR::Report(message, "", -1, -1, 4);
        return false;
    }
    registry.numbers[position] = renderDB->GetNumber();
    registry.renderDBs[position] = renderDB;
    return true;
}

bool IsRenderDBRegistered(int number)
{
    return number != CLEARED && PositionOf(number) >= 0;
}

vekRenderDB* GetRenderDB(int number)
{
    if (number == 0 || !IsRenderDBRegistered(number))
        return nullptr;
    return TheRegistry().renderDBs[PositionOf(number)];
}

bool HasRenderDB(int number)
{
    return IsRenderDBRegistered(number) && TheRegistry().renderDBs[PositionOf(number)] != nullptr;
}

void UnregisterRenderDB(vekRenderDB* renderDB)
{
    if (renderDB == nullptr || !IsRenderDBRegistered(renderDB->GetNumber()))
        return;
    Registry& registry = TheRegistry();
    const int position = PositionOf(renderDB->GetNumber());
    registry.renderDBs[position] = nullptr;
    registry.numbers[position] = CLEARED;
    if (registry.current == position)
        registry.current = -1;
}

// A number that is not registered turns the selection off, which counts as a change only when
// something was current.
bool SelectRenderDB(int number)
{
    Registry& registry = TheRegistry();
    const int position = IsRenderDBRegistered(number) ? PositionOf(number) : -1;
    const bool changed = position != registry.current;
    registry.current = position;
    return changed;
}

vekRenderDB* GetCurrentRenderDB()
{
    const Registry& registry = TheRegistry();
    return registry.current >= 0 ? registry.renderDBs[registry.current] : nullptr;
}

int GetCurrentRenderDBNumber()
{
    const Registry& registry = TheRegistry();
    return registry.current >= 0 ? registry.numbers[registry.current] : -1;
}

void InvalidateAllRenderDBs()
{
    const Registry& registry = TheRegistry();
    for (vekRenderDB* renderDB : registry.renderDBs)
        if (renderDB != nullptr)
            renderDB->InvalidateAll();
}
