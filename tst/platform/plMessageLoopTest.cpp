// The message loop of the user-interface thread: order of posted and sent messages, window
// timers, re-entrant pumping from inside a handler, timed pumps, deferred input, the idle
// rhythm and quitting; standard output printed without a flush goes out, whole and in order,
// once the loop has handled what was waiting.

#include "vekUTest.h"
#include "vekUTestJoined.h"

#include "plClock.h"
#include "plMessageLoop.h"
#include "plThread.h"
#include "plWindow.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// A window that writes down what reaches it and lets a test react.
class RecordingWindow : public Window
{
public:
    std::vector<std::string> log;
    std::function<void(uint32_t)> onMessage;
    std::function<void(int)> onTimer;
    int closeRequests = 0;

    bool Make() { return Create("plRecordingWindow", "recorder", 0, Rect{0, 0, 50, 50}); }
    std::string Joined() const
    {
        return ::Joined(log, ",");
    }

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t, intptr_t lParam) override
    {
        log.push_back("m" + std::to_string(message) + (lParam ? ":" + std::to_string(lParam) : ""));
        if (onMessage)
            onMessage(message);
        return static_cast<intptr_t>(message) * 10;
    }
    void OnTimer(int id) override
    {
        log.push_back("t" + std::to_string(id));
        if (onTimer)
            onTimer(id);
    }
    void OnClose() override
    {
        ++closeRequests;
        Window::OnClose();
    }
};

int Count(const std::vector<std::string>& log, const std::string& entry)
{
    int count = 0;
    for (const std::string& e : log)
        count += e == entry ? 1 : 0;
    return count;
}

} // namespace

class plMessageLoopTest : public vekUTest
{
public:
    bool Run() override
    {
        MessageLoop::Initialise();
        CheckOrder();
        CheckPostFromThread();
        CheckReentrantPump();
        CheckTimers();
        CheckDestroyedWindow();
        CheckTimedPumps();
        CheckDeferredInput();
        CheckIdleAndQuit();
        CheckNestedQuit();
        CheckMainWindow();
        CheckIdleProcessorTime();
        CheckOutputFlushed();
        CheckPaused();
        return HasPassed();
    }

private:
    // Work left for the loop's pause runs once everything waiting is handled, in the order it
    // was left, once each; what it leaves itself waits for the next pause; Run does what is
    // left as it ends.
    void CheckPaused()
    {
        RecordingWindow w;
        w.Make();
        w.PostMessage(1);
        w.PostMessage(2);
        MessageLoop::CallWhenPaused([&w] { w.log.push_back("p1"); });
        MessageLoop::CallWhenPaused([&w] {
            w.log.push_back("p2");
            w.PostMessage(3);
            MessageLoop::CallWhenPaused([&w] { w.log.push_back("p3"); });
        });
        Assert(120, MessageLoop::PumpPending() && w.Joined() == "m1,m2,p1,p2,m3",
               ("PumpPending did not handle the messages, then the paused work, then what it posted: "
                + w.Joined()).c_str());
        MessageLoop::CallPausedNow();
        Assert(121, w.Joined() == "m1,m2,p1,p2,m3,p3", ("work left by paused work did not wait for the next pause: "
                                                         + w.Joined()).c_str());

        // PumpUntil: a condition that only paused work makes true.
        bool done = false;
        MessageLoop::CallWhenPaused([&done] { done = true; });
        Assert(122, MessageLoop::PumpUntil([&done] { return done; }, 30000), "PumpUntil never paused");

        // Run: the pause after a message's handler, before the idle handler; at its end what
        // was left as it quit.
        w.log.clear();
        w.onMessage = [&w](uint32_t message) {
            if (message == 4)
                MessageLoop::CallWhenPaused([&w] { w.log.push_back("p4"); });
        };
        w.PostMessage(4);
        w.PostMessage(5);
        MessageLoop::SetIdleHandler([&w](int) {
            w.log.push_back("idle");
            MessageLoop::CallWhenPaused([&w] { w.log.push_back("p6"); });
            MessageLoop::Quit(0);
            return false;
        });
        MessageLoop::Run();
        MessageLoop::SetIdleHandler(nullptr);
        w.onMessage = nullptr;
        Assert(123, w.Joined() == "m4,m5,p4,idle,p6", ("Run did not pause after the messages or left work undone as it ended: "
                                                       + w.Joined()).c_str());
    }

    // Lines printed to standard output without a flush, in the main loop's handler and before
    // a timed pump, reach a pipe in place of standard output: whole, in order, and only once.
    void CheckOutputFlushed()
    {
        int ends[2];
        if (!Assert(110, pipe(ends) == 0, "no pipe"))
            return;
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
        std::fflush(stdout);
        const int saved = dup(1);
        dup2(ends[1], 1);
        std::string received;
        auto drain = [&] {
            char buffer[4096];
            ssize_t n;
            while ((n = read(ends[0], buffer, sizeof(buffer))) > 0)
                received.append(buffer, static_cast<size_t>(n));
        };
        auto print = [](int from, int to, std::string& expected) {
            for (int i = from; i < to; ++i) {
                std::printf("line %d\n", i);
                expected += "line " + std::to_string(i) + "\n";
            }
        };
        std::string expected;

        RecordingWindow w;
        w.Make();
        w.onMessage = [&](uint32_t) {
            print(0, 100, expected);
            MessageLoop::Quit(0);
        };
        w.PostMessage(MessageUser);
        MessageLoop::Run();
        drain();
        const bool afterRun = received == expected;

        print(100, 200, expected);
        MessageLoop::PumpUntil([&] {
            drain();
            return received.size() >= expected.size();
        }, 30000);
        drain();

        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        close(ends[1]);
        close(ends[0]);
        Assert(111, afterRun, "lines printed in a handler of the main loop were still held when it ended");
        Assert(112, received == expected,
               ("standard output did not reach the pipe whole and in order; received " + std::to_string(received.size())
                + " of " + std::to_string(expected.size()) + " bytes").c_str());
    }

    void CheckOrder()
    {
        RecordingWindow w;
        Assert(1, w.Make(), "a plain window could not be created");
        Assert(2, w.PostMessage(MessageUser + 1) && w.PostMessage(MessageUser + 2) && w.PostMessage(MessageUser + 3),
               "posting to a created window failed");
        Assert(3, w.SendMessage(9) == 90, "a sent message must be handled at once and answer the handler's value");
        Assert(4, w.Joined() == "m9", "posted messages were handled before the loop ran");
        Assert(5, MessageLoop::PumpPending(), "PumpPending found nothing to handle");
        Assert(6, w.Joined() == "m9,m1025,m1026,m1027", "posted messages came out of order");
        Assert(7, !MessageLoop::PumpPending(), "PumpPending handled something after the queue was empty");
    }

    void CheckPostFromThread()
    {
        RecordingWindow w;
        w.Make();
        Thread worker;
        const int count = 200;
        worker.Start([&w] {
            for (int i = 1; i <= count; ++i)
                w.PostMessage(MessageUser, 0, i);
        });
        worker.Wait();
        MessageLoop::PumpUntil([&w] { return static_cast<int>(w.log.size()) >= count; }, 30000);
        bool inOrder = static_cast<int>(w.log.size()) == count;
        for (int i = 0; inOrder && i < count; ++i)
            inOrder = w.log[static_cast<size_t>(i)] == "m1024:" + std::to_string(i + 1);
        Assert(10, inOrder, "messages posted from a worker thread were lost or reordered");
    }

    void CheckReentrantPump()
    {
        RecordingWindow w;
        w.Make();
        int depthInside = 0;
        w.onMessage = [&](uint32_t message) {
            if (message != 1)
                return;
            w.PostMessage(3);
            depthInside = MessageLoop::GetDepth();
            MessageLoop::PumpPending();
            w.log.push_back("end1");
        };
        w.PostMessage(1);
        w.PostMessage(2);
        MessageLoop::PumpPending();
        Assert(20, w.Joined() == "m1,m2,m3,end1", "a handler that pumps must see the waiting and newly posted messages handled inside it");

        // A handler that waits for a condition that a timer fulfils.
        w.log.clear();
        bool fired = false;
        bool reached = false;
        w.onTimer = [&](int id) {
            if (id == 5) {
                fired = true;
                w.KillTimer(5);
            }
        };
        w.onMessage = [&](uint32_t message) {
            if (message == 7) {
                w.SetTimer(5, 20);
                reached = MessageLoop::PumpUntil([&fired] { return fired; }, 30000);
            }
        };
        w.PostMessage(7);
        MessageLoop::PumpPending();
        Assert(21, reached && fired, "PumpUntil inside a handler did not let the timer fire");
        Assert(22, depthInside == 0, "PumpPending counts as no loop of its own");
    }

    void CheckTimers()
    {
        RecordingWindow w;
        w.Make();
        Assert(30, w.SetTimer(7, 20), "a timer could not be set");
        MessageLoop::PumpFor(230);
        int ticks = Count(w.log, "t7");
        Assert(31, ticks >= 5 && ticks <= 13, "a 20 ms timer did not tick about 11 times in 230 ms");
        Assert(32, w.KillTimer(7), "killing a running timer failed");
        Assert(33, !w.KillTimer(7), "killing a timer twice succeeded");
        w.log.clear();
        MessageLoop::PumpFor(80);
        Assert(34, w.log.empty(), "a killed timer still ticked");

        // Setting a timer id again replaces its period.
        w.SetTimer(8, 20);
        w.SetTimer(8, 400);
        MessageLoop::PumpFor(150);
        Assert(35, Count(w.log, "t8") == 0, "setting a timer id again kept the old period");
        w.KillTimer(8);

        // Two timers of one window keep their ids apart.
        w.log.clear();
        w.SetTimer(1, 15);
        w.SetTimer(2, 60);
        MessageLoop::PumpFor(200);
        w.KillTimer(1);
        w.KillTimer(2);
        int fast = Count(w.log, "t1");
        int slow = Count(w.log, "t2");
        Assert(36, slow >= 1 && fast > slow, "two timers of one window were mixed up");
    }

    void CheckDestroyedWindow()
    {
        RecordingWindow w;
        w.Make();
        w.SetTimer(1, 10);
        w.PostMessage(4);
        w.Destroy();
        Assert(40, !w.IsCreated(), "Destroy left the window created");
        MessageLoop::PumpFor(60);
        Assert(41, w.log.empty(), "a destroyed window still received its queued message or timer");
        Assert(42, !w.PostMessage(4) && !w.SetTimer(1, 10), "a destroyed window accepted a message or a timer");
        Assert(43, w.SendMessage(4) == 0 && w.log.empty(), "a destroyed window handled a sent message");

        // Created again, it works again, without what was queued before.
        Assert(44, w.Make() && w.PostMessage(6) && MessageLoop::PumpPending() && w.Joined() == "m6",
               "a window created again did not receive its messages");

        // A window that deletes itself in its own message handler.
        auto* self = new RecordingWindow();
        self->Make();
        self->onMessage = [self](uint32_t) { delete self; };
        self->PostMessage(1);
        self->PostMessage(2);
        MessageLoop::PumpPending();   // the second message must be dropped, not delivered
    }

    void CheckTimedPumps()
    {
        uint64_t start = Clock::TickCount64();
        bool result = MessageLoop::PumpUntil([] { return false; }, 100);
        uint64_t took = Clock::TickCount64() - start;
        Assert(50, !result, "PumpUntil answered true for a condition that never held");
        Assert(51, took >= 100 && took < 10000, "PumpUntil did not wait about its time-out");

        Assert(52, MessageLoop::PumpUntil([] { return true; }, 0), "PumpUntil with a condition that holds answered false");

        // A condition changed by another thread, which wakes the loop.
        std::atomic<bool> flag{false};
        Thread worker;
        worker.Start([&flag] {
            Clock::Sleep(50);
            flag = true;
            MessageLoop::Wake();
        });
        start = Clock::TickCount64();
        result = MessageLoop::PumpUntil([&flag] { return flag.load(); }, -1);
        took = Clock::TickCount64() - start;
        worker.Wait();
        Assert(53, result && took < 10000, "Wake from another thread did not end an unlimited PumpUntil");
    }

    void CheckDeferredInput()
    {
        RecordingWindow w;
        w.Make();
        w.SetTimer(3, 10);
        Clock::Sleep(40);
        w.PostMessage(4);
        MessageLoop::PumpPending(MessageLoop::Filter::DeferInput);
        Assert(60, w.Joined() == "m4", "a pump that defers input and timers let a timer through or lost a message");
        w.PostMessage(5);
        MessageLoop::PumpPending(MessageLoop::Filter::NoTimers);
        Assert(61, w.Joined() == "m4,m5", "a pump without timers let a timer through");
        MessageLoop::PumpUntil([&w] { return Count(w.log, "t3") > 0; }, 30000);
        Assert(62, Count(w.log, "t3") > 0, "the deferred timer never came");
        w.KillTimer(3);
    }

    void CheckIdleAndQuit()
    {
        std::vector<int> counts;
        std::vector<uint64_t> times;
        RecordingWindow w;
        w.Make();
        bool messageSeen = false;
        w.onMessage = [&messageSeen](uint32_t) { messageSeen = true; };
        MessageLoop::SetIdleHandler([&](int count) {
            counts.push_back(count);
            times.push_back(Clock::TickCount64());
            if (counts.size() == 5)
                w.PostMessage(1);
            if (counts.size() >= 40) {
                MessageLoop::Quit(7);
                return false;
            }
            return true;
        });
        uint64_t start = Clock::TickCount64();
        int code = MessageLoop::Run();
        uint64_t took = Clock::TickCount64() - start;
        MessageLoop::SetIdleHandler(nullptr);
        Assert(70, code == 7, "Run did not answer the code given to Quit");
        Assert(71, counts.size() == 40 && counts.front() == 0, "the idle handler was not called in its rhythm");
        // The count grows by one per call and starts again at 0 after the message.
        bool growing = true;
        for (size_t i = 1; i < counts.size(); ++i)
            growing = growing && counts[i] == (i == 5 ? 0 : counts[i - 1] + 1);
        Assert(72, growing, "the idle count did not grow while the handler asked for more, or did not restart after a message");
        Assert(73, messageSeen, "a message posted from the idle handler was not handled");
        // After a message the rhythm is 1 ms for 20 calls, then 10 ms: here 26 fast calls (the
        // message from the fifth call starts them again) and 14 slow ones, about 170 ms.
        // Only lower bounds on wall time: a busy machine can delay every wake-up, never hasten one.
        Assert(74, took >= 100, "40 idle calls took less than the rhythm allows (about 170 ms)");
        if (times.size() == 40)
        {
            // Nine slow steps take at least 90 ms. A fast step is 1 ms plus however long a busy
            // machine keeps the wake-up waiting, a slow one 10 ms plus that delay. A few long delays
            // can fall on either side, so the typical (middle) steps are compared, not the sums.
            const auto middleStep = [&times](size_t from, size_t to)
            {
                std::vector<uint64_t> steps;
                for (size_t i = from; i < to; ++i)
                    steps.push_back(times[i + 1] - times[i]);
                std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
                return steps[steps.size() / 2];
            };
            const uint64_t slow = times[39] - times[30];
            Assert(77, middleStep(5, 20) < middleStep(30, 39) && slow >= 80,
                   "the idle rhythm is not 1 ms after a message and 10 ms later");
        }
        Assert(75, !MessageLoop::IsQuitting(), "the quit state outlived the loop it ended");

        // An idle handler that asks for nothing more is called again only after a message.
        counts.clear();
        MessageLoop::SetIdleHandler([&counts](int count) {
            counts.push_back(count);
            return false;
        });
        w.onMessage = [](uint32_t message) {
            if (message == 2)
                MessageLoop::Quit(0);
        };
        w.SetTimer(9, 100);
        w.onTimer = [&w](int) {
            w.KillTimer(9);
            w.PostMessage(2);
        };
        MessageLoop::Run();
        MessageLoop::SetIdleHandler(nullptr);
        Assert(76, counts.size() >= 1 && counts.size() <= 4 && counts.front() == 0,
               "an idle handler that wanted no more was called while nothing happened");
    }

    void CheckNestedQuit()
    {
        RecordingWindow w;
        w.Make();
        bool nestedEnded = false;
        w.onTimer = [&](int id) {
            if (id == 1) {
                w.KillTimer(1);
                w.SetTimer(2, 20);
                nestedEnded = !MessageLoop::PumpUntil([] { return false; }, -1);
            } else if (id == 2) {
                w.KillTimer(2);
                MessageLoop::Quit(3);
            }
        };
        w.SetTimer(1, 10);
        int code = MessageLoop::Run();
        Assert(80, code == 3 && nestedEnded, "Quit inside a nested loop did not end it and the outermost loop");
    }

    void CheckMainWindow()
    {
        RecordingWindow w;
        w.Make();
        MessageLoop::SetMainWindow(&w);
        w.SetTimer(1, 10);
        w.onTimer = [&w](int) {
            w.KillTimer(1);
            w.PostClose();
        };
        int code = MessageLoop::Run();
        Assert(90, code == 0 && w.closeRequests == 1 && !w.IsCreated(),
               "closing the main window did not destroy it and end the loop");
        Assert(91, MessageLoop::GetMainWindow() == nullptr, "a destroyed main window stayed the main window");

        // SIGTERM while the loop runs closes the main window through its close request.
        struct sigaction before{};
        sigaction(SIGTERM, nullptr, &before);
        RecordingWindow main;
        main.Make();
        MessageLoop::SetMainWindow(&main);
        main.SetTimer(1, 10);
        main.onTimer = [&main](int) {
            main.KillTimer(1);
            std::raise(SIGTERM);
        };
        code = MessageLoop::Run();
        Assert(92, code == 0 && main.closeRequests == 1 && !main.IsCreated(),
               "SIGTERM did not close the main window and end the loop");
        struct sigaction action{};
        sigaction(SIGTERM, nullptr, &action);
        Assert(93, action.sa_handler == before.sa_handler, "the loop left its signal handler installed after it ended");

        // Asked to, a loop that a stop signal ended hands over to ignoring the stop signals in
        // one step: a repeat during the program's end after it can never kill the program.
        const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
        struct sigaction callers[3]{};
        for (int i = 0; i < 3; ++i)
            sigaction(stopSignals[i], nullptr, &callers[i]);
        MessageLoop::KeepStopSignalsIgnoredAfterSignal(true);
        RecordingWindow kept;
        kept.Make();
        MessageLoop::SetMainWindow(&kept);
        kept.SetTimer(1, 10);
        kept.onTimer = [&kept](int)
        {
            kept.KillTimer(1);
            std::raise(SIGTERM);
        };
        code = MessageLoop::Run();
        MessageLoop::KeepStopSignalsIgnoredAfterSignal(false);
        bool ignored = true;
        for (int stopSignal : stopSignals)
        {
            struct sigaction now
            {
            };
            sigaction(stopSignal, nullptr, &now);
            ignored = ignored && now.sa_handler == SIG_IGN;
        }
        Assert(94, code == 0 && kept.closeRequests == 1 && ignored,
               "a loop ended by SIGTERM, asked to keep the stop signals ignored, gave another handler back");
        for (int i = 0; i < 3; ++i)
            sigaction(stopSignals[i], &callers[i], nullptr);

        // The signal is remembered after its loop has ended (the program's end still knows it
        // was asked by a signal), and forgotten once the next outermost loop starts.
        const bool remembered = MessageLoop::WasSignalled();
        MessageLoop::Quit(0);
        MessageLoop::Run();
        Assert(95, remembered && !MessageLoop::WasSignalled(),
               "a stop signal should be remembered after its loop and forgotten when the next loop starts");
    }

    // An idle program whose idle handler always asks for more, as the application's does,
    // must not keep a processor busy. Only the gross fault is checked here (a loop that spins
    // takes a whole core, more on an idle machine than a loaded one); the real figure is
    // plEchoBench's.
    void CheckIdleProcessorTime()
    {
        const uint64_t seconds = 2;
        uint64_t end = Clock::TickCount64() + seconds * 1000;
        MessageLoop::SetIdleHandler([end](int) {
            if (Clock::TickCount64() >= end)
                MessageLoop::Quit(0);
            return true;
        });
        double before = ProcessorSeconds();
        MessageLoop::Run();
        double used = ProcessorSeconds() - before;
        MessageLoop::SetIdleHandler(nullptr);
        std::string note = "idle loop: " + std::to_string(used * 100.0 / seconds) + "% of one processor";
        AddNote(note.c_str());
        Assert(100, used < 0.5 * seconds, ("an idle loop spins: it used half a processor or more; " + note).c_str());
    }

    static double ProcessorSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
};

VEK_REGISTER_UTEST(plMessageLoopTest);
