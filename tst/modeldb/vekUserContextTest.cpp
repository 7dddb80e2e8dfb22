// User contexts: the program's collection with its default context, task contexts searched
// first, objects removed from every context, owning and non-owning contexts, saving and
// loading a context's members.

#include "vekStringArray.h"
#include "vekTreeTestKit.h"
#include "vekUTest.h"
#include "vekUserContext.h"
#include "vekUserContextCO.h"
#include "vekUserContextEx.h"

#include <memory>

namespace
{
// Raised and lowered by Counted alone, so it shows whether a context has deleted a member. The
// checks compare it with exact numbers, so a Counted made elsewhere in this file would upset them.
int s_alive = 0;

// A persistent object that counts its instances.
class Counted : public vekStringArray
{
public:
    Counted() { ++s_alive; }
    ~Counted() override { --s_alive; }
};
} // namespace

class vekUserContextTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUserContextCO& global = vekUserContextCO::GetGlobal();
        Assert(1, global.GetCount() == 1 && global.GetAt(0) == &global.GetDefault() && global.GetAt(1) == nullptr,
               "The program's collection holds only the default context");
        // Both objects stay owned by these pointers; the contexts are merely lent them. They are
        // declared ahead of the task context and so outlive it.
        auto inDefault = std::make_unique<vekStringArray>();
        auto inTask = std::make_unique<vekStringArray>();
        Assert(2, global.AddToDefault(inDefault.get()) && !global.AddToDefault(inDefault.get()),
               "The default context takes an object once");
        {
            vekUserContextEx task;
            task.GetContext().Add(inTask.get());
            Assert(3, global.GetCount() == 2 && global.FindNth(&vekStringArray::s_classInfo, 0) == inTask.get() &&
                          global.FindNth(&vekStringArray::s_classInfo, 1) == inDefault.get() &&
                          global.FindNth(&vekStringArray::s_classInfo, 2) == nullptr,
                   "A task context is searched first");
            // The object is now in the default context and in the task context, so the single
            // RemoveObject in check 4 has to clear two places. The second call finds nothing and
            // returns false.
            task.GetContext().Add(inDefault.get());
            Assert(4, global.RemoveObject(inDefault.get()) && !global.Contains(inDefault.get()) &&
                          !global.RemoveObject(inDefault.get()),
                   "RemoveObject takes an object out of every context, once");
            Assert(5, !global.Remove(&global.GetDefault()), "The default context stays");
        }
        // Nothing is found here for two reasons: inTask was reachable through the task context
        // alone, which has gone, and inDefault was taken out by check 4.
        Assert(6, global.GetCount() == 1 && global.FindNth(&vekStringArray::s_classInfo, 0) == nullptr,
               "A finished task leaves its context behind no more");
        global.AddToDefault(inDefault.get());
        Assert(7, global.FindNth(&vekStringArray::s_classInfo, 0) == inDefault.get(), "Then the default is found");
        // The global collection outlives this method, while inDefault is freed at its end. Without
        // this call the default context would keep a pointer to a deleted object.
        global.RemoveObject(inDefault.get());

        {
            vekUserContext owning;
            owning.SetOwnsMembers(true);
            auto* first = new Counted();
            owning.Add(first);
            owning.Add(std::make_unique<Counted>().release());
            // Two objects were added, so one is left after the removal. In check 9 that one and
            // kept make 2, and the removal from the plain context must not lower the number.
            Assert(8, owning.Remove(first) && s_alive == 1, "An owning context deletes what it removes");
            vekUserContext plain;
            Counted kept;
            plain.Add(&kept);
            Assert(9, plain.Remove(&kept) && !plain.Remove(&kept) && s_alive == 2, "A plain context deletes nothing");
        }
        Assert(10, s_alive == 0, "An owning context deletes its members when it goes");

        // Ownership is not switched on, since the members are locals that must not be deleted. The
        // loaded copy is expected to own its members, as nobody else holds the objects the loader
        // made.
        vekUserContext saved;
        vekStringArray a;
        a.Add("alpha");
        vekUserContext inner;
        saved.Add(&a);
        saved.Add(&inner);
        std::unique_ptr<vekClassBase> loadedObject = vekTreeTestKit::SaveAndLoad(saved);
        auto* loaded = dynamic_cast<vekUserContext*>(loadedObject.get());
        Assert(11, loaded != nullptr && loaded->GetCount() == 2 &&
                       loaded->GetAt(0)->GetClassInfo() == &vekStringArray::s_classInfo &&
                       loaded->GetAt(1)->GetClassInfo() == &vekUserContext::s_classInfo && loaded->GetOwnsMembers(),
               "A saved context loads back with members of the same classes in the same order, and owns them");
        const auto* loadedStrings = loaded != nullptr ? dynamic_cast<const vekStringArray*>(loaded->GetAt(0)) : nullptr;
        Assert(12, loadedStrings != nullptr && loadedStrings->GetString(0).CompareWithCase("alpha"),
               "Members load their own contents");
        int n = 5;
        // The count passed in is lowered for each match: saved has one string array, so 5 becomes
        // 4 and the search ends with null. A caller can carry the remaining 4 on to the next
        // context.
        Assert(13, saved.FindFirst(&vekUserContext::s_classInfo) == &inner && saved.FindNth(&vekStringArray::s_classInfo, n) == nullptr &&
                       n == 4,
               "FindNth counts down over the members of the class");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekUserContextTest);
