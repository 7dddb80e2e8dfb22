// The offline FANUC simulator: hidden until the interface connects, then filled with N 1 and
// the default tolerances; further macro numbers take the fitting slots in the order they are
// first used (the slot's label shows the number) and a seventeenth one is refused with a
// message instead of touching a field that is not there; the millimetre box is F1 bit 3; the
// Trigger button raises R1463 bit 6 for one read, refuses a negative N and a second press.
// End to end, the "Fanuc16i" interface run offline captures a point typed into the dialog, and
// a second trigger pressed right after a capture is captured too; in manual mode, whose
// tolerances are fixed, the simulator offers no tolerance fields.

#include "OrvaneFanucOffline.h"
#include "OrvaneFileLinkTestKit.h"
#include "vekFanucInterface.h"
#include "vekUTest.h"
#include "vekLayoutCheck.h"
#include "vekUnits.h"

#include "plButton.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <string>

using namespace OrvaneLinkTestKit;
using namespace OrvaneFileLinkTestKit;

namespace {

// Presses the middle of the control through the input layer, in client coordinates, so the
// dialog's own handling runs. An unknown id does nothing here; the miss shows only in the
// assertion that follows.
void Click(OrvaneFanucOffline& simulator, int id)
{
    if (platform::Window* control = simulator.GetControl(id)) {
        const platform::Rect rect = control->GetClientRect();
        platform::Input::Click(*control, platform::MouseLeft, platform::Point{rect.Width() / 2, rect.Height() / 2});
    }
}

// Gives a text no macro value has when the field is missing, so a comparison fails with a readable
// result instead of dereferencing null.
std::string FieldText(OrvaneFanucOffline& simulator, int16_t number)
{
    platform::Window* field = simulator.FindMacroField(number);
    return field != nullptr ? field->GetText() : std::string("<no field>");
}

// Sets the field's text directly, without key presses. A number that has no field is skipped
// silently.
void Type(OrvaneFanucOffline& simulator, int16_t number, const char* text)
{
    if (platform::Window* field = simulator.FindMacroField(number))
        field->SetText(text);
}

} // namespace

// Each check builds its own simulator, directly or through the interface, so slots, box and
// pending triggers do not carry over from one to the next. The assertion numbers are labels and do
// not run in order.
class OrvaneFanucOfflineTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckConnectAndSlots();
        CheckSeventeenthMacro();
        CheckPMC();
        CheckCaptureOffline();
        return HasPassed();
    }

private:
    void CheckConnectAndSlots()
    {
        OrvaneFanucOffline simulator(nullptr);
        Assert(1, OrvaneFanucOffline::GetOpen() == &simulator && !simulator.IsVisible(), "the simulator is shown before Connect");
        Assert(2, simulator.Connect() == 0 && simulator.IsVisible() && simulator.IsAlive(), "Connect did not show a live simulator");
        Assert(3, simulator.GetText() == "Offline Fanuc emulator", ("the dialog is titled \"" + simulator.GetText() + "\"").c_str());
        // Section captions lie apart from the fields, every label shows its whole text and every
        // control lies inside the window.
        const std::string overlaps = vekLayoutCheck::Overlaps(simulator);
        // The layout helpers return the offending controls as text, so an empty string is a pass
        // and anything else goes straight into the failure message.
        Assert(10, overlaps.empty(), ("controls of the simulator lie on each other:" + overlaps).c_str());
        const std::string cut = vekLayoutCheck::CutTexts(simulator);
        Assert(11, cut.empty(), ("labels of the simulator cut their texts:" + cut).c_str());
        const std::string outside = vekLayoutCheck::Outside(simulator);
        Assert(12, outside.empty(), ("controls of the simulator lie outside it:" + outside).c_str());
        // The picture stays in the test's folder for a person to look at.
        simulator.SaveImage("OrvaneFanucOfflineTest.png");
        struct Row
        {
            int16_t number;
            const char* text;
        };
        const Row defaults[] = {{850, "1"}, {685, "-0.01"}, {686, "0.01"}, {687, "1"}, {688, "0.0"}};
        for (const Row& row : defaults)
            Assert(13, simulator.FindMacroField(row.number) != nullptr && simulator.FindMacroField(row.number)->IsVisible(),
                   ("a simulator for automatic mode hides the field of #" + std::to_string(row.number)).c_str());
        // The comparison is of text, not of numbers: "0.0" must come back exactly so, and
        // "0.000000" would fail.
        for (const Row& row : defaults)
            Assert(4, simulator.ReadMacro(row.number).CompareWithCase(row.text),
                   ("after Connect #" + std::to_string(row.number) + " reads \"" + simulator.ReadMacro(row.number).GetString() + "\"").c_str());

        // A read alone claims a slot. #500 is read before #501 is written, so it holds slot 0
        // although its own write comes last; if only writes counted, #501 would be in slot 0.
        simulator.ReadMacro(500);
        simulator.WriteMacro(501, 2.5, 3);
        simulator.WriteMacro(500, -1.25, 3);
        // Slot 2 gives 0 because only two further macros have been used: 0 marks a free slot.
        Assert(5, simulator.GetSlotMacro(0) == 500 && simulator.GetSlotMacro(1) == 501 && simulator.GetSlotMacro(2) == 0,
               "the fitting slots were not given in the order the macros were first used");
        Assert(6, simulator.GetControl(1030)->GetText() == "500" && simulator.GetControl(1031)->GetText() == "501",
               "the slots' labels do not show their macro numbers");
        // Written values are kept as text with six decimals although 3 is passed to the write, so
        // -1.25 reads back as "-1.250000".
        Assert(7, simulator.ReadMacro(500).CompareWithCase("-1.250000") && simulator.ReadMacro(501).CompareWithCase("2.500000"),
               ("written values read back as \"" + std::string(simulator.ReadMacro(500).GetString()) + "\"").c_str());
        Assert(8, simulator.GetControl(1029)->GetText() == "-1.250000", "the later write to #500 did not go to the first slot");
        // #855 has a field of its own and takes no further slot. It is looked up both by macro
        // number and by control id to show that the two reach the same field.
        simulator.WriteMacro(855, 12.5, 3);
        Assert(9, FieldText(simulator, 855) == "12.500000" && simulator.GetControl(1023)->GetText() == "12.500000",
               "#855 is not the field 1023");
    }

    void CheckSeventeenthMacro()
    {
        OrvaneFanucOffline simulator(nullptr);
        simulator.Connect();
        // Numbers 600 to 615 are sixteen first uses and fill every slot. Each macro gets its own
        // number as its value, so a slot overwritten later would show.
        for (int16_t number = 600; number < 616; ++number)
            simulator.WriteMacro(number, number, 0);
        Assert(20, simulator.WriteMacro(616, 1.0, 0) == OrvaneFanucOffline::NO_FREE_SLOT,
               "writing a seventeenth further macro was not refused");
        // A read has no error code to return, so the refusal shows as an empty string, which
        // differs from a macro holding zero.
        Assert(21, simulator.ReadMacro(616).IsEmpty(), "reading a seventeenth further macro gave a value");
        Assert(22, simulator.GetMessage().find("#616") != std::string::npos,
               ("the message line does not name the macro without a slot: \"" + simulator.GetMessage() + "\"").c_str());
        // #615 sits in the last slot and #850 in a fixed field, the two kinds of field a refused
        // write might have hit.
        Assert(23, simulator.ReadMacro(615).CompareWithCase("615.000000") && simulator.ReadMacro(850).CompareWithCase("1"),
               "a refused macro disturbed the fields that exist");
    }

    void CheckPMC()
    {
        OrvaneFanucOffline simulator(nullptr);
        simulator.Connect();
        Assert(30, simulator.ReadPMC(vekString("F"), 1).bit3 == 0, "with the box cleared F1 bit 3 is not 0 (inches)");
        Click(simulator, OrvaneFanucOffline::IDC_MM);
        const OrvaneFanucPMCByte mm = simulator.ReadPMC(vekString("F"), 1);
        // The bit and the whole value are separate here: with bit 3 set, value stays 0 and not 8.
        // A reader of this byte has to look at the bit.
        Assert(31, mm.bit3 == 1 && mm.value == 0, "with the box ticked F1 bit 3 is not 1 (millimetres)");

        Assert(32, simulator.ReadPMC(vekString("R"), 1463).bit6 == 0, "R1463 bit 6 is set before a trigger");
        Type(simulator, 850, "-1");
        Click(simulator, OrvaneFanucOffline::IDC_TRIGGER);
        // N is checked at the press, so a refused trigger leaves nothing pending for a later read
        // to pick up.
        Assert(33, !simulator.IsTriggerPending() && simulator.GetMessage() == "N must be >= 0", "a negative N was triggered");
        Type(simulator, 850, "3");
        Click(simulator, OrvaneFanucOffline::IDC_TRIGGER);
        Assert(34, simulator.IsTriggerPending() && simulator.GetMessage() == "Probe triggered", "the trigger was not taken");
        Click(simulator, OrvaneFanucOffline::IDC_TRIGGER);
        // The refused press changes only the message. The first trigger stays pending, as the next
        // read shows by giving bit 6.
        Assert(35, simulator.GetMessage() == "Already triggered", "a second trigger was not refused");
        // Reading R1463 has a side effect: it consumes the pending trigger and changes the
        // message, so the result is kept in a variable and examined afterwards.
        const OrvaneFanucPMCByte first = simulator.ReadPMC(vekString("R"), 1463);
        Assert(36, first.bit6 == 1 && first.value == 0 && simulator.GetMessage() == "Trigger detected",
               "the first read of R1463 did not give bit 6");
        Assert(37, simulator.ReadPMC(vekString("R"), 1463).bit6 == 0, "one trigger was read twice");

        // A trigger pressed while the strobe still shows the last one: the strobe falls first, so
        // the reader sees a new rising edge.
        Click(simulator, OrvaneFanucOffline::IDC_TRIGGER);
        Assert(39, simulator.ReadPMC(vekString("R"), 1463).bit6 == 1, "the next trigger was not shown");
        Click(simulator, OrvaneFanucOffline::IDC_TRIGGER);
        // Each read moves the strobe on, so the two are taken in separate statements. The last
        // read gave 1; these give 0 and then 1, and without the 0 a reader waiting for an edge
        // would miss the new trigger.
        const int fall = simulator.ReadPMC(vekString("R"), 1463).bit6;
        const int rise = simulator.ReadPMC(vekString("R"), 1463).bit6;
        Assert(46, fall == 0 && rise == 1 && simulator.GetMessage() == "Trigger detected",
               "a trigger pressed while the strobe showed the last one was not a new rising edge");
        // Letter and number both count. The millimetre box is still ticked and the strobe was just
        // read as 1, yet F2 and G1463 stay 0.
        Assert(38, simulator.ReadPMC(vekString("G"), 1463).bit6 == 0 && simulator.ReadPMC(vekString("F"), 2).bit3 == 0,
               "another PMC byte is not zero");
    }

    void CheckCaptureOffline()
    {
        const std::string folder = TestFolder("fanucoffline");
        // Clears what an earlier run may have left, since the capture file is later compared as a
        // whole.
        DeleteDirectoryTree(folder.c_str());
        MakeDirPath((folder + "/capture").c_str(), 8);
        MakeDirPath((folder + "/archive").c_str(), 8);
        // The number of length decimals is shared by the whole program. It is set to 3 to match
        // the expected lines and put back at the end for the tests that follow.
        const int lengthDecimals = vekUnits::GetLengthDecimals();
        vekUnits::SetLengthDecimals(3);
        {
            // The section name has to match the name given to the interface below. The objects of
            // this block are destroyed in reverse order, so the interface goes before the log,
            // frame and configuration it was set up with.
            Configuration config(folder + "/fanuc.cfg", "[Fanuc16i]\r\nPollTime=50\r\n[Capture]\r\nLocalPath=" + folder +
                                                            "/capture\r\nArchivePath=" + folder + "/archive\r\n");
            FrameDouble frame;
            LogDouble log;
            vekFanucInterface machine("Fanuc16i", 1);
            machine.Initialise(&frame, &log, true, nullptr);
            OrvaneFanucOffline* simulator = OrvaneFanucOffline::GetOpen();
            // The result of the assertion guards the block: without a simulator the remaining
            // steps are skipped rather than run on a null pointer.
            if (Assert(40, simulator != nullptr && simulator->IsVisible() && machine.IsConnected(),
                       "the interface run offline did not connect to a shown simulator")) {
                // Manual mode captures with fixed tolerances: no field offers to change them.
                std::string offered;
                // A control that does not exist and one that is hidden both count as not offered;
                // ids that are visible are collected for the message.
                for (int id : {1062, 1063, 1064, 1066})
                    if (simulator->GetControl(id) != nullptr && simulator->GetControl(id)->IsVisible())
                        offered += " " + std::to_string(id);
                Assert(47, offered.empty(), ("in manual mode the simulator offers tolerance fields that change nothing:" + offered).c_str());
                // #890 to #892 return as X, Y and Z of the G800 line, #854 as R and #850 as N. The
                // G801 Z of 31.500 equals the 29.5 of #857 plus the 2 of #854.
                const Row point[] = {{851, "10"}, {852, "20"}, {853, "31"}, {854, "2"},  {855, "10"}, {856, "20"},
                                     {857, "29.5"}, {890, "10"}, {891, "20"}, {892, "30"}, {850, "1"}};
                for (const Row& row : point)
                    Type(*simulator, row.number, row.text);
                Click(*simulator, OrvaneFanucOffline::IDC_TRIGGER);
                // The polls are made by hand, so the test does not depend on PollTime or on a
                // running timer. The second one lets the strobe fall again before the next
                // trigger.
                machine.OnTimer(1);
                machine.OnTimer(1);
                // U2.000 and L-2.000 are the fixed tolerances of manual mode; no tolerance was
                // typed in for this point.
                const std::string first = "G800 N1 X10.000 Y20.000 Z30.000 I0.000000 J0.000000 K1.000000 O0.000  U2.000  L-2.000 W1.000\r\n"
                                          "G801 N1 X10.000 Y20.000 Z31.500 R2.000\r\n";
                std::string lines = ReadFile(machine.GetCaptureFile().GetString());
                Assert(41, lines == first, ("the point typed into the simulator was captured as:\n" + lines).c_str());
                Assert(42, simulator->GetMessage() == "Trigger detected", "the interface's read of the strobe was not shown");

                // The next point triggered right after the poll that captured one: the trigger
                // shown as detected is captured.
                Type(*simulator, 850, "2");
                Click(*simulator, OrvaneFanucOffline::IDC_TRIGGER);
                machine.OnTimer(1);
                // The poll just before has consumed the previous trigger, so this press is
                // accepted, but the strobe still shows 1. Hence two polls follow: one for the fall
                // and one for the new rise.
                Click(*simulator, OrvaneFanucOffline::IDC_TRIGGER);
                Assert(44, simulator->GetMessage() == "Probe triggered", "the trigger right after a capture was refused");
                machine.OnTimer(1);
                machine.OnTimer(1);
                lines = ReadFile(machine.GetCaptureFile().GetString());
                const std::string second = "G800 N2 X10.000 Y20.000 Z30.000 I0.000000 J0.000000 K1.000000 O0.000  U2.000  L-2.000 W1.000\r\n"
                                           "G801 N2 X10.000 Y20.000 Z31.500 R2.000\r\n";
                // The whole file is compared, so a lost trigger, one captured twice or an
                // overwritten first point would each fail. Only N was changed, so both later
                // captures give the same two lines.
                Assert(45, simulator->GetMessage() == "Trigger detected" && lines == first + second + second,
                       ("two triggers shown as detected were not both captured:\n" + lines).c_str());
            }
        }
        // Checked outside the block, after the interface has been destroyed, because its simulator
        // has to go with it.
        Assert(43, OrvaneFanucOffline::GetOpen() == nullptr, "the simulator outlived the interface that owns it");
        vekUnits::SetLengthDecimals(lengthDecimals);
        DeleteDirectoryTree(folder.c_str());
    }

    // The check above can use this type although it is declared later, as member function bodies
    // see the whole class. CheckConnectAndSlots has a local type of the same name that hides it.
    struct Row
    {
        int16_t number;
        const char* text;
    };
};

VEK_REGISTER_UTEST(OrvaneFanucOfflineTest);
