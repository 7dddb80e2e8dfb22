// The gauge comparator: its alignment cycle (master alignment, master, then measure runs
// that align first and restart by themselves after each part), the report formats it
// extends towards the server, its mended faults (a full reset ends the recording of an
// alignment; errors of the automatic end and start steps reach the client), then the
// shared comparator cases.

#include "vekComparatorUTestBase.h"
#include "vekGageCMPTester.h"
#include "vekYQCompareInfo.h"

namespace
{
vekYQCompareInfo Info(int state, int action)
{
    return vekYQCompareInfo(vekComparatorState(state), vekComparatorAction(action), state == 2 && action == 2 ? "Comparison" : "",
                            "", "", nullptr);
}

vekCMPStateInfo State(int state, int action)
{
    return vekCMPStateInfo(vekComparatorState(state), vekComparatorAction(action));
}

constexpr const char* POINT = "PtMeas(X(1), Y(1), Z(1), IJK(0,0,1))";
constexpr const char* POINT_DATA = "# X(2), Y(2), Z(2), IJK(0,0,1), ER(1)";
} // namespace

class vekGageComparatorUTest : public vekComparatorUTestBase
{
public:
    // The suite may build the next test before this one goes: the tester is made when the
    // test runs (a comparator another test left is deleted first), and only it is deleted.
    ~vekGageComparatorUTest() override
    {
        if (m_tester != nullptr && vekComparator::GetInstance() == m_tester)
            vekComparator::DestroyInstance();
    }

    bool Run() override
    {
        vekComparator::DestroyInstance();
        vekGageCMPTester::CreateInstance();
        m_tester = dynamic_cast<vekGageCMPTester*>(vekComparator::GetInstance());
        if (m_tester != nullptr)
            m_tester->Init();
        Assert(NextCheckId(), m_tester != nullptr, "The current comparator is not the gauge tester");
        if (m_tester == nullptr)
            return false;
        SetComparator(m_tester);
        TestAlignmentCycle();
        TestResetEndsRecording();
        TestAutomaticStepErrors();
        return vekComparatorUTestBase::Run();
    }

protected:
    const vekMeasurementCO& GetComponentMeasurements() override { return m_tester->GetLastMeasureRun(); }
    void SendOnPtMeasReport(const char* format) override { SendReport("OnPtMeasReport(", format); }
    void SendOnScanReport(const char* format) override { SendReport("OnScanReport(", format); }
    // The gauge without alignment says it holds none.
    const char* GetUnknownCommandHint() const override
    {
        return "; the gauge holds no alignment (a restart or a full Reset drops it): to compare aligned parts, "
               "record it again (YQCompare(State(Master), Action(Align)), its commands, End), then load the master";
    }

private:
    vekGageCMPTester* m_tester = nullptr;

    // The gauge answers 4 and queues the command with the format's blanks removed and the
    // missing ones of X(), Y(), Z(), IJK(), ER() appended.
    void SendReport(const char* command, const char* format)
    {
        Assert(NextCheckId(), Command(1, vekString(command) + format + ")") == vekCMPAnswer::Captured,
               "Expected to be supported");
        vekString expected(format);
        expected.RemoveChars(" ");
        const char* const required[] = {"X()", "Y()", "Z()", "IJK()", "ER()"};
        vekString sent = vekString(command) + expected;
        for (const char* token : required)
            if (expected.Find(token) < 0)
                sent += vekString(",") + token;
        sent += ")";
        const char* reply = Cmp().GetResponse(1);
        AssertText(NextCheckId(), reply == nullptr ? "" : reply, sent, "Wrong Response");
    }

    void Handle(int state, int action)
    {
        Assert(NextCheckId(), m_tester->HandleAction(Info(state, action)).IsOk(), "Expected no error");
    }

    void CheckHeld(int state, int action, const char* message)
    {
        Assert(NextCheckId(), m_tester->GetStateMGR().GetStateInfo() == State(state, action), message);
    }

    // One point command, its acknowledgement, its data (captured) and its completion.
    void Point(int tag, vekCMPAnswer expected, const char* message)
    {
        Assert(NextCheckId(), Command(tag, POINT) == expected, message);
        Response(tag, "&");
        Assert(NextCheckId(), Response(tag, POINT_DATA) == vekCMPAnswer::Captured, "Expected this to be Captured");
        Response(tag, "%");
    }

    void TestAlignmentCycle()
    {
        Command(1, "OnPtMeasReport(X(),Y(),Z(),IJK(), ER())");
        Cmp().GetResponse(1);
        Handle(2, 7);
        CheckHeld(2, 7, "Expect Mst Align Start");
        Point(1, vekCMPAnswer::NotMine, "Expected this not to be supported");
        CheckHeld(2, 7, "Alignment points leave the alignment held");
        Assert(NextCheckId(), m_tester->GetMasterAlignment().GetCount() == 1, "The alignment point is recorded");
        Handle(2, 3);
        CheckHeld(1, 1, "End ends the alignment");
        Handle(2, 2);
        CheckHeld(2, 2, "Master started");
        Point(2, vekCMPAnswer::Followed, "Expected this to be supported");
        CheckHeld(2, 2, "Master still held");
        Handle(2, 3);
        CheckHeld(1, 1, "Master ended");
        Handle(4, 2);
        CheckHeld(4, 7, "A measure run starts with its alignment");
        Point(3, vekCMPAnswer::NotMine, "Expected this not to be supported");
        CheckHeld(4, 2, "The measure run follows its complete alignment");
        Point(4, vekCMPAnswer::Followed, "Expected this to be supported");
        CheckHeld(4, 7, "After a full part the next alignment starts");
        Assert(NextCheckId(), m_tester->GetLastMeasureRun().GetCount() == 1, "The part's run was kept");
        Handle(4, 3);
        CheckHeld(1, 1, "End ends the alignment");
        Command(3, "YQCompare(Action(Reset), State(Reset))");
        Assert(NextCheckId(), m_tester->GetMasterAlignment().GetCount() == 0, "A full reset deletes the recordings");
    }

    // After a full reset nothing is recorded into an alignment the reset emptied.
    void TestResetEndsRecording()
    {
        Handle(2, 7);
        Assert(NextCheckId(), m_tester->GetCurrentAlignment() != nullptr, "Aligning records");
        Command(3, "YQCompare(Action(Reset), State(Reset))");
        Assert(NextCheckId(), m_tester->GetCurrentAlignment() == nullptr, "A full reset ends the recording");
        CheckHeld(1, 1, "Reset ends the alignment");
    }

    // A measure start that fails after the alignment completed is sent to the client under
    // the tag of the reply that completed it.
    void TestAutomaticStepErrors()
    {
        Command(1, "YQCompare(Action(Reset), State(Reset))");
        Handle(2, 7);
        Point(1, vekCMPAnswer::NotMine, "Expected this not to be supported");
        Handle(2, 3);
        Handle(2, 2);
        Point(2, vekCMPAnswer::Followed, "Expected this to be supported");
        Handle(2, 3);
        Handle(4, 2);
        CheckHeld(4, 7, "A measure run starts with its alignment");
        m_tester->FailNextStart(vekError(2008, "Start refused"));
        Assert(NextCheckId(), Command(5, POINT) == vekCMPAnswer::NotMine, "Expected this not to be supported");
        Response(5, "&");
        Response(5, POINT_DATA);
        const vekCMPAnswer result = Response(5, "%");
        Assert(NextCheckId(), result == vekCMPAnswer::Compared || result == vekCMPAnswer::Error,
               "The completion releases the tag's replies");
        bool reported = false;
        while (const char* line = Cmp().GetResponse(5))
            reported = reported || vekString(line) == "! Error(3, 2008, \"Start refused\", \"Machine in Error State\")";
        Assert(NextCheckId(), reported, "The failed automatic start is reported");
        Command(6, "YQCompare(Action(Reset), State(Reset))");
    }
};

VEK_REGISTER_UTEST(vekGageComparatorUTest);
