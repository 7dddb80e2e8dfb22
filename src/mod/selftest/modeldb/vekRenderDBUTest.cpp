// Render databases: adding, membership, walking, refusing duplicates and resetting; then
// the registry: numbers, the current render database, cleared positions reused, a fifth
// number refused, and a render database that goes away leaving no registration behind.

#include "vekDBDisplayObject.h"
#include "vekDBRendering.h"
#include "vekDBTypeTable.h"
#include "vekDBView.h"
#include "vekErrorMGR.h"
#include "vekRenderDB.h"
#include "vekTree.h"
#include "vekUTest.h"

#include <memory>

namespace
{
// View that counts its Redraw calls. RunTable makes it the current view for a while, so the count
// shows the redraws the render database asks for.
class CountingView : public vekDBView
{
public:
    void Redraw() override { ++m_redraws; }
    int m_redraws = 0;
};

// A tree that counts its invalidations.
class CountingTree : public vekTree
{
public:
    explicit CountingTree(const char* label) : vekTree(label, vekDBTYPE_UNKNOWN, 1) {}
    void Invalidate() override
    {
        // Counting comes on top of the base's own handling, so the tree under test still behaves
        // as a real one when it is invalidated.
        ++m_invalidated;
        vekTree::Invalidate();
    }
    int m_invalidated = 0;
};
class Renderer : public vekDBDisplayObject
{
public:
    explicit Renderer(int& deleted) : m_deleted(deleted) {}
    ~Renderer() override { ++m_deleted; }
    // Refers to a counter in the test, which must outlive the renderer so that the count can still
    // be read after the renderer is deleted.
    int& m_deleted;
};

// Takes over the base's constructors and leaves the four hooks empty, because the test looks only
// at who owns the renderer.
class Rendering : public vekDBRendering
{
public:
    using vekDBRendering::vekDBRendering;
    void RenderingHook1() override {}
    void RenderingHook2() override {}
    void RenderingHook3() override {}
    void RenderingHook4() override {}
};
} // namespace

class vekRenderDBUTest : public vekUTest
{
public:
    bool Run() override
    {
        RunTable();
        RunRegistry();
        int deleted = 0;
        {
            // The renderer is handed over with a bare new and the test never deletes it. The inner
            // scope ends the holder's life before check 51, which then expects exactly one
            // deletion.
            Rendering rendering(new Renderer(deleted));
            Assert(50, rendering.GetRenderer() != nullptr && deleted == 0, "The holder keeps its renderer");
        }
        Assert(51, deleted == 1, "The renderer goes with its holder");
        return HasPassed();
    }

private:
    void RunTable()
    {
        vekRenderDB renderDB(1);
        Assert(1, renderDB.GetNumber() == 1, "Wrong DB name set");
        Assert(2, renderDB.GetCount() == 0, "Should have 0 objects");
        // The trees are declared after the render database and so are destroyed before it: a dying
        // tree still finds the database there to leave.
        auto one = std::make_unique<CountingTree>("One");
        auto two = std::make_unique<CountingTree>("Two");
        auto three = std::make_unique<CountingTree>("Three");
        // Add answers the zero-based position the tree was given, here 0, 1 and 2, and -1 when it
        // refuses the tree.
        Assert(3, renderDB.Add(one.get()) == 0, "Failed to add tree1");
        Assert(4, renderDB.Add(two.get()) == 1, "Failed to add tree2");
        Assert(5, renderDB.Add(three.get()) == 2, "Failed to add tree3");
        Assert(6, renderDB.Contains(one.get()), "Tree1 not added");
        Assert(7, renderDB.Contains(two.get()), "Tree2 not added");
        Assert(8, renderDB.Contains(three.get()), "Tree3 not added");
        Assert(9, renderDB.GetCount() == 3, "Should have 3 objects");
        // First starts a walk whose position is kept in the render database, and each Next moves
        // it one tree on. After the third tree Next answers null.
        Assert(10, renderDB.First() == one.get(), "Tree1 should be first");
        Assert(11, renderDB.Next() == two.get(), "Tree2 should be next");
        Assert(12, renderDB.Next() == three.get(), "Tree3 should be next");
        Assert(13, renderDB.Next() == nullptr, "Should have no further items");
        // The refused duplicate is expected to raise one assert. It has to be announced before the
        // call and checked straight after it.
        SetExpectedAsserts(1);
        Assert(14, renderDB.Add(one.get()) == -1, "Add() should have failed");
        CheckExpectedAsserts(14);
        Assert(15, renderDB.GetCount() == 3, "Should have 3 objects");
        // Reset empties the list but leaves the trees alive, so the same trees can be added again
        // below.
        renderDB.Reset();
        Assert(16, renderDB.GetCount() == 0, "Should have 0 objects after Reset()");

        CountingView view;
        // Set before the four changes that follow, so that their redraws reach the counter.
        vekDBView::SetCurrentView(&view);
        renderDB.Add(one.get());
        renderDB.Add(two.get());
        renderDB.Remove(one.get());
        // The third tree left the list with Reset and was not added again, so this removes a tree
        // the list does not hold.
        renderDB.Remove(three.get());
        // The exact count of 1 for the first tree also shows that Add and Reset did not invalidate
        // it; its single invalidation comes from Remove.
        Assert(17, renderDB.GetCount() == 1 && renderDB.First() == two.get() && one->m_invalidated == 1 &&
                       three->m_invalidated == 1,
               "Remove takes a tree out and invalidates it, also one that was not in the list");
        // Two adds and two removes make four changes. The lower bound leaves room for additional
        // redraws.
        Assert(18, view.m_redraws >= 4, "Every change asks for a redraw");
        // The view is a local object, so it must stop being the current view before the method
        // ends.
        vekDBView::ClearCurrentView();
        auto doomed = std::make_unique<CountingTree>("Doomed");
        renderDB.Add(doomed.get());
        // Starts a walk while the doomed tree is still second in the list, so the tree disappears
        // with a walk under way. The list must then hold one tree and a fresh walk must end after
        // it.
        renderDB.First();
        doomed.reset();
        Assert(20, renderDB.GetCount() == 1 && renderDB.First() == two.get() && renderDB.Next() == nullptr,
               "A tree that goes away leaves the render database");
        renderDB.InvalidateAll();
        // The starting value 1 differs from both expected colours, so the check also proves that
        // GetColours writes both of its arguments.
        uint32_t first = 1;
        uint32_t second = 1;
        renderDB.GetColours(first, second);
        Assert(19, first == 0xFFFFFF && second == 0 && renderDB.GetFirstSwitch() && renderDB.GetSecondSwitch() &&
                       renderDB.GetViewDetails().GetFirst() == -45.0 && renderDB.GetViewDetails().GetSecond() == 15.0,
               "Default settings of a render database");
    }

    // The registry is shared state outside this test. It has four positions, and the method keeps
    // track of which are taken, ending with its own numbers unregistered.
    void RunRegistry()
    {
        // Numbers well away from the ones the program would use.
        auto a = std::make_unique<vekRenderDB>(901);
        auto b = std::make_unique<vekRenderDB>(902);
        auto zero = std::make_unique<vekRenderDB>(0);
        Assert(30, RegisterRenderDB(a.get()) && RegisterRenderDB(b.get()) && RegisterRenderDB(zero.get()),
               "Registering three render databases");
        // Number 0 takes up a position and HasRenderDB reports it, yet GetRenderDB answers null
        // for it.
        Assert(31, GetRenderDB(901) == a.get() && GetRenderDB(902) == b.get() && GetRenderDB(0) == nullptr &&
                       HasRenderDB(0) && GetRenderDB(903) == nullptr && !HasRenderDB(903),
               "Looking render databases up by number; number 0 is never handed out");
        // SelectRenderDB answers whether the selection changed: true for the first call and false
        // for the repeat. The && runs the two calls in that order.
        Assert(32, SelectRenderDB(902) && !SelectRenderDB(902) && GetCurrentRenderDB() == b.get() &&
                       GetCurrentRenderDBNumber() == 902,
               "Selecting the current render database again changes nothing");
        Assert(33, SelectRenderDB(999) && GetCurrentRenderDB() == nullptr && GetCurrentRenderDBNumber() == -1,
               "Selecting an unregistered number leaves none current");
        // Makes 902 current again, so the next step unregisters the very database that is
        // selected.
        SelectRenderDB(902);
        UnregisterRenderDB(b.get());
        Assert(34, !IsRenderDBRegistered(902) && GetCurrentRenderDB() == nullptr, "Unregistering clears the position");
        auto c = std::make_unique<vekRenderDB>(903);
        auto d = std::make_unique<vekRenderDB>(904);
        // Numbers 901 and 0 still hold two positions. With 903 in the one 902 left and 904 in the
        // last, all four are taken.
        Assert(35, RegisterRenderDB(c.get()) && RegisterRenderDB(d.get()),
               "A cleared position is reused, so a fourth number fits");
        auto e = std::make_unique<vekRenderDB>(905);
        // Old messages are cleared first, so a message found afterwards comes from the refused
        // registration.
        vekErrorMGR::ClearErrors();
        Assert(36, !RegisterRenderDB(e.get()) && !IsRenderDBRegistered(905) && !vekErrorMGR::GetErrorMessages().IsEmpty(),
               "A fifth number must be refused and reported");
        Assert(37, GetRenderDB(901) == a.get() && GetRenderDB(903) == c.get() && GetRenderDB(904) == d.get(),
               "The refused registration must not disturb the others");
        // Selected before it is destroyed, so the check covers both the lost registration and the
        // lost selection.
        SelectRenderDB(903);
        c.reset();
        Assert(38, !IsRenderDBRegistered(903) && GetCurrentRenderDB() == nullptr,
               "A render database that goes away leaves the registry");
        // The database refused in check 36 now fits: 901, 0, 904 and 905 fill the four positions.
        Assert(39, RegisterRenderDB(e.get()) && GetRenderDB(905) == e.get(), "Its position is free again");
        auto minusOne = std::make_unique<vekRenderDB>(-1);
        Assert(40, !RegisterRenderDB(minusOne.get()), "The number -1 marks cleared positions and is refused");
        // Two databases are left out of the list: 902 was unregistered earlier, and 903 no longer
        // exists, so its pointer is null.
        for (vekRenderDB* renderDB : {a.get(), zero.get(), d.get(), e.get()})
            UnregisterRenderDB(renderDB);
        Assert(41, !IsRenderDBRegistered(901) && !IsRenderDBRegistered(0), "Everything unregistered");
    }
};

VEK_REGISTER_UTEST(vekRenderDBUTest);
