// Process information: this program among the processes, the processes named for other
// systems ("svchost", "winlogon") standing as process 1 and two children of a name of our
// own, which are counted and then ended without ending this process; files mapped by all
// processes; walking past the end; the working-set counter of a process and the failures of
// the performance reader reported as failures.

#include "vekOemInfo.h"
#include "vekPerformanceData.h"
#include "vekProcessInfo.h"
#include "vekProcessModuleList.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plClock.h"
#include "plProcess.h"
#include "plProcessTable.h"

#include <filesystem>
#include <string>

// Compares the process list and the performance reader with facts the test can establish itself:
// its own id, children it starts, and a process table whose root it moves for a moment. Run and
// TestWalk walk the same vekProcessInfo several times. The position is kept in that object, so
// each walk has to go on until NextProcess returns false before the next can start at the first
// record. TestChildren takes its own snapshot, and TestCounters must put the table's root back,
// since it applies to the whole process.
class vekProcessInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekProcessInfo info(false);
        Assert(1, info.GetStatus() == 0, "Failed to load  process api libraries");
        const vekString product = vekOemInfo::GetProductName();
        Assert(2, info.CountProcesses(product) != 0, "Should be running this process");
        vekString initName;
        vekProcessInfo::ProcessRecord record;
        while (info.NextProcess(record, nullptr)) {
            // The name of process 1 differs between systems, so it is read from the walk and then
            // used for the search by name.
            if (record.id == 1)
                initName = record.name;
        }
        // The capitals show that the extension is left off whatever its case.
        Assert(3, !initName.IsEmpty() && info.CountProcesses(initName + ".EXE") != 0,
               "Should be running process 1, found by its name with .exe added");
        TestChildren(info);
        // Other copies of the program may run on the machine (other test runs), so this one
        // is looked for by its id rather than counted as the only one.
        bool self = false;
        const uint32_t selfId = platform::ProcessTable::GetCurrentId();
        while (info.NextProcess(record, nullptr)) {
            if (record.id == selfId)
                self = record.name == product;
        }
        Assert(5, self, "Should be running once, under the product's name");
        int modules = 0;
        vekProcessModuleList list;
        // Passing a list asks for the modules of each process too. The one list serves all
        // processes, so the inner loop uses it up before the next process is taken.
        while (info.NextProcess(record, &list)) {
            vekProcessModuleList::ModuleRecord module;
            while (list.NextModule(module))
                ++modules;
        }
        vekString message;
        message.Format("Should be running more than 100 modules in all processes (%d found)", modules);
        Assert(6, modules > 100, message.GetString());
        TestWalk(info);
        TestCounters();
        return HasPassed();
    }

private:
    void TestChildren(vekProcessInfo& info)
    {
        vekUTestScratchFolder scratch("procinfo");
        std::string sleeper;
        // If neither path exists, sleeper stays empty, the copy fails, and check 4 reports that
        // the children did not start.
        for (const char* candidate : {"/bin/sleep", "/usr/bin/sleep"}) {
            if (std::filesystem::exists(candidate)) {
                sleeper = candidate;
                break;
            }
        }
        // A name no other process has: a copy of sleep named after this test and process. The
        // ".exe" inside it is no extension: only one at the end of a name is left off.
        const std::string name = "vekProcessInfo.exeChild" + std::to_string(platform::ProcessTable::GetCurrentId());
        const std::string copy = std::string(scratch.GetPath().GetString()) + "/" + name;
        std::error_code error;
        // With an error_code the copy reports failure as a value; the other form would throw and
        // leave the test.
        std::filesystem::copy_file(sleeper, copy, error);
        platform::Process first;
        platform::Process second;
        // The chain stops at the first failure, so nothing is started without a good copy. The
        // argument 30 lets the children end by themselves after 30 seconds, even if ending them by
        // name fails.
        const bool started = !sleeper.empty() && !error
            && first.Start({copy, "30"}, std::string(), platform::Process::Mode::OwnSession)
            && second.Start({copy, "30"}, std::string(), platform::Process::Mode::OwnSession);
        Assert(4, started, "two children of our own name should start");
        // A new object is needed because info was made before the children started.
        vekProcessInfo snapshot(false);
        Assert(4, snapshot.IsRunningTimes(vekString(name.c_str()), 2), "Should be running the two children");
        Assert(4, snapshot.CountProcesses(vekString((name + ".exe").c_str())) == 2,
               "a name given with .exe should count the same processes");
        snapshot.TerminateProcesses(vekString(name.c_str()));
        bool ended = false;
        // Ending a process takes a moment, so the states are polled up to 200 times with 10 ms
        // between, about 2 seconds, and the loop stops as soon as both have ended.
        for (int i = 0; i < 200 && !ended; ++i) {
            ended = first.GetState() == platform::Process::State::Ended
                && second.GetState() == platform::Process::State::Ended;
            if (!ended)
                platform::Clock::Sleep(10);
        }
        Assert(4, ended, "TerminateProcesses should end every instance of the name");
        // The program's own name is not used here: other copies of it may be other people's.
        Assert(4, !platform::ProcessTable::Terminate(platform::ProcessTable::GetCurrentId()),
               "the current process is never ended");
    }

    void TestWalk(vekProcessInfo& info)
    {
        vekProcessInfo::ProcessRecord record;
        vekProcessInfo::ProcessRecord firstRecord;
        int count = 0;
        while (info.NextProcess(record, nullptr)) {
            // The first record is kept so that the walk after the end can be compared with it by
            // id.
            if (count == 0)
                firstRecord = record;
            ++count;
        }
        // The status is read before NextProcess is called again, because that call begins a new
        // walk.
        Assert(7, info.GetStatus() == vekProcessInfo::STATUS_END, "walking past the last record gives status 5");
        Assert(8, count == info.GetProcessCount(), "a walk visits every record once");
        // This leaves info standing on its first record, in the middle of a walk. Run does not use
        // it afterwards; another walk added there would begin at the second record.
        Assert(9, info.NextProcess(record, nullptr) && record.id == firstRecord.id,
               "the walk after the end starts at the first record again");
    }

    void TestCounters()
    {
        const uint32_t selfId = platform::ProcessTable::GetCurrentId();
        const int workingSet = GetProcessCounter(selfId);
        Assert(10, workingSet > 1024 * 1024, "this process's working set should be over a megabyte");
        Assert(11, GetStableProcessCounter() > 1024 * 1024, "the stable counter should read the working set");

        platform::Process child;
        child.Start({"true"}, std::string(), platform::Process::Mode::OwnSession);
        // The id is read before Kill and the counter asked after it, so the query names a process
        // that did exist and is gone.
        const uint32_t endedId = static_cast<uint32_t>(child.GetId());
        child.Kill(0);
        Assert(12, GetProcessCounter(endedId) == vekPerformanceData::NOT_FOUND,
               "a process that has ended gives -1");

        vekPerformanceData reader;
        // Compared with the working call (230, 180, selfId) of the last check, just the counter
        // number is changed, so the answer is NOT_FOUND and not NO_DATA.
        Assert(13, reader.GetValueByProcessId(230, 999999, selfId) == vekPerformanceData::NOT_FOUND,
               "a counter the object does not define gives -1");
        const vekString name = vekOemInfo::GetProductName();
        std::string upper(name.GetString());
        // Plain ASCII upper case, independent of the locale. The name needs at least one
        // lower-case letter, or upper would equal the real instance name and check 15 would prove
        // nothing.
        for (char& c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        Assert(14, reader.GetValueByInstanceName(230, 180, "no such process name") == vekPerformanceData::NOT_FOUND,
               "an unknown instance name gives -1");
        Assert(15, reader.GetValueByInstanceName(230, 784, upper.c_str()) == vekPerformanceData::NOT_FOUND,
               "an instance name that matches only ignoring case is not found");
        // Here the object number is the changed argument. The status tells this case from a failed
        // query, which also answers NO_DATA.
        Assert(17, reader.GetValueByProcessId(4711, 180, selfId) == vekPerformanceData::NO_DATA
                   && reader.GetStatus() == vekPerformanceData::STATUS_NO_OBJECT,
               "an object the system does not publish gives no data, not a value");
        vekUTestScratchFolder scratch("noproc");
        // The folder "missing" is not created, so the process table cannot be read while this root
        // is set.
        platform::ProcessTable::SetRoot(scratch.GetPath().GetString() + std::string("/missing"));
        const int failed = reader.GetValueByProcessId(230, 180, selfId);
        // The status describes the latest query, so it is saved at once; the root is then put back
        // before any check is reported.
        const int failedStatus = reader.GetStatus();
        vekProcessInfo unavailable(false);
        platform::ProcessTable::SetRoot(std::string());
        Assert(18, failed == vekPerformanceData::NO_DATA && failedStatus == vekPerformanceData::STATUS_QUERY_FAILED,
               "a query the system cannot answer reports its failure instead of a value of 0");
        Assert(19, unavailable.GetStatus() == vekProcessInfo::STATUS_NO_SERVICE,
               "without a process table the status says no service is available");
        // The same reader object is used again, which shows that a failed query leaves no lasting
        // state and that the status goes back to STATUS_OK.
        Assert(20, reader.GetValueByProcessId(230, 180, selfId) > 0 && reader.GetStatus() == vekPerformanceData::STATUS_OK,
               "the reader works again once the table can be read");
    }
};

VEK_REGISTER_UTEST(vekProcessInfoUTest);
