// Named mutexes: creator and opener of one name, existence while any object lives,
// recursive ownership by one thread and exclusion of other threads.

#include "plThread.h"
#include "vekMutex.h"
#include "vekUTest.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

// Run builds a name prefix that is unique to the run, then calls four tests that add their own
// suffixes through Name, so that the mutexes of one test cannot meet those of another. Ownership
// belongs to a thread, so exclusion is checked from a second thread: OtherThreadGets tries once
// and gives up, while TestLockWaits starts a thread that has to block in Lock. A test that leaves
// its mutex locked would spoil its later checks, so Lock and Unlock calls are kept in balance.
class vekMutexUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Other test runs may share the runtime folder: every name is unique to this run.
        std::random_device random;
        m_name.Format("vekMutexUTest_%08x%08x", random(), random());
        TestCreatorAndExistence();
        TestOwnership();
        TestLockWaits();
        TestOddNames();
        return HasPassed();
    }

private:
    vekString m_name;

    vekString Name(const char* suffix) const { return m_name + suffix; }

    // Whether another thread obtains the mutex without waiting (and gives it back).
    static bool OtherThreadGets(vekMutex& mutex)
    {
        // A plain bool is enough here, because this thread reads it after Wait, when the other
        // thread has finished writing.
        bool got = false;
        platform::Thread other;
        other.Start(
            [&mutex, &got]
            {
                // The thread that took the mutex must also release it; otherwise the Lock of check
                // 18, which follows such a try, would find the mutex still owned.
                got = mutex.TryLock();
                if (got)
                    mutex.Unlock();
            });
        other.Wait();
        return got;
    }

    void TestCreatorAndExistence()
    {
        const vekString name = Name("_a");
        Assert(1, !vekMutex::Exists(name), "A mutex that nobody made should not exist");
        // Both objects are on the heap so that the creator can be destroyed first: check 5 then
        // shows that the name does not depend on its creator.
        auto* first = new vekMutex(name);
        Assert(2, first->IsValid() && first->IsCreator(), "The first mutex of a name should be valid and its creator");
        Assert(3, vekMutex::Exists(name), "The mutex should exist while its first object lives");
        auto* second = new vekMutex(name);
        Assert(4, second->IsValid() && !second->IsCreator(), "A second mutex of the name should be valid and not the creator");
        delete first;
        Assert(5, vekMutex::Exists(name), "The mutex should exist while the second object lives");
        delete second;
        Assert(6, !vekMutex::Exists(name), "The mutex should be gone after both objects were destroyed");
        vekMutex again(name);
        Assert(7, again.IsCreator(), "A mutex made after the name was gone should be its creator again");
        vekMutex other(Name("_b"));
        Assert(8, other.IsCreator(), "A mutex of another name should be its own creator");
    }

    void TestOwnership()
    {
        vekMutex mutex(Name("_own"));
        Assert(10, !mutex.Unlock(), "Unlock of a mutex nobody owns should fail");
        // The two TryLock calls raise the count to two, so the Unlock of check 13 leaves one and
        // that of check 15 leaves none.
        Assert(11, mutex.TryLock() && mutex.TryLock(), "The owning thread should take its mutex again (recursive)");
        Assert(12, !OtherThreadGets(mutex), "Another thread should not take a mutex this thread owns");
        Assert(13, mutex.Unlock(), "The first Unlock should succeed");
        Assert(14, !OtherThreadGets(mutex), "One Unlock of two should not release the mutex");
        Assert(15, mutex.Unlock(), "The second Unlock should succeed");
        Assert(16, OtherThreadGets(mutex), "Another thread should take the mutex after every Unlock");
        Assert(17, !mutex.Unlock(), "Unlocking more often than locking should fail");

        // A second object of the name stands for another process: it is excluded too.
        vekMutex second(Name("_own"));
        // Both objects are used by this same thread, so check 19 shows that recursion is tied to
        // the object and not to the name.
        Assert(18, mutex.Lock(), "Lock of a free mutex should succeed");
        Assert(19, !second.TryLock(), "A second object of the name should not take a mutex the first owns");
        Assert(20, mutex.Unlock() && second.TryLock() && second.Unlock(),
               "The second object should take the mutex once the first released it");
    }

    void TestLockWaits()
    {
        vekMutex mutex(Name("_wait"));
        Assert(30, mutex.Lock(), "Lock should obtain a free mutex");
        std::atomic<bool> got{false};
        std::atomic<bool> gotOk{false};
        platform::Thread waiter;
        waiter.Start(
            [&mutex, &got, &gotOk]
            {
                gotOk = mutex.Lock();
                got = true;
                mutex.Unlock();
            });
        // A waiter that has not even started after 100 ms also leaves got false, so a slow machine
        // cannot make check 31 fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Assert(31, !got, "Lock in another thread should wait while the mutex is owned");
        // Must come before Wait: the waiter cannot end while this thread owns the mutex.
        mutex.Unlock();
        waiter.Wait();
        Assert(32, got && gotOk, "The waiting Lock should obtain the mutex once it was released");
    }

    void TestOddNames()
    {
        vekMutex empty(nullptr);
        Assert(40, empty.IsValid(), "A mutex without a name should still be usable");
        vekMutex separators(Name("/odd\\name/.."));
        Assert(41, separators.IsValid() && separators.IsCreator() && vekMutex::Exists(Name("/odd\\name/..")),
               "A name with path separators should give a mutex of its own");
        Assert(42, !vekMutex::Exists(Name("_odd")), "Exists should not find a mutex of a different name");
    }
};

VEK_REGISTER_UTEST(vekMutexUTest);
