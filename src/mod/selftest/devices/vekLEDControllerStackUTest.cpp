// Light states saved and restored on every attached signal light, then what a controller
// sends: only what changes, everything again after a resync, packets of exactly 8 or 16
// bytes for every setting, and boxes, lights and values that do not fit refused. Without
// the kernel's virtual HID interface the signal lights are devices served in this process at
// the HID transport.

#include "vekLEDBuzzer.h"
#include "vekLEDControllerStack.h"
#include "vekLEDDelcomController.h"
#include "vekLEDDelcomFactory.h"
#include "vekLEDDelcomPacket.h"
#include "vekLEDLightBox.h"
#include "vekUTest.h"
#include "vekUTestSignalLights.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Two serial numbers keep the light found through the factory apart from the one that TestSending
// opens by its path.
constexpr int32_t FACTORY_SERIAL = 7001;
constexpr int32_t OWN_SERIAL = 7002;

using Packet = vekUTestSignalLights::Packet;

// Turns packets into text for failure messages: a write of 8 bytes with major 10, minor 12, low 7
// and high 0 reads "[8:10/12 lo 7 hi 0] ". A byte that a short packet does not have is shown as
// -1.
vekString Describe(const std::vector<Packet>& packets)
{
    vekString text;
    for (const Packet& packet : packets) {
        char part[64];
        std::snprintf(part, sizeof part, "[%d:%d/%d lo %d hi %d] ", static_cast<int>(packet.size()),
                      packet.size() > 2 ? packet[2] : -1, packet.size() > 3 ? packet[3] : -1,
                      packet.size() > 4 ? packet[4] : -1, packet.size() > 5 ? packet[5] : -1);
        text += part;
    }
    return text;
}

// Changes a copy. The controller sends only what differs from the settings it holds, so its own
// box must stay as it is until the copy is handed over.
vekLEDLightBox BoxOfState(const vekLEDLightBox& from, int state)
{
    vekLEDLightBox box(from);
    for (unsigned i = 0; i < box.GetCount(); ++i)
        box.GetLight(static_cast<int>(i)).SetState(state);
    return box;
}

// One change applied to the lights and the write packets it must send (major 10; minor,
// low, high), in order.
struct SendRow
{
    // The rows build on each other: each starts from the lights the row before it left.
    int check;
    int state;   // every light's new state
    // Each inner list is minor, low, high. An empty outer list means that nothing may be sent.
    std::vector<std::vector<int>> expected;
    const char* message;
};
} // namespace

// Covers the controller from three sides: TestSending compares the packets that reach a light,
// TestAbsentDevice tries a path without a device, and TestStack saves and restores the settings of
// the lights that the factory finds.
class vekLEDControllerStackUTest : public vekUTest
{
public:
    // Each part serves its own set of lights, and these must not overlap: the sending test counts
    // packets of one light, and the absence test needs none at all.
    bool Run() override
    {
        if (!vekUTestSignalLights::KernelHidAvailable())
            AddNote("No /dev/uhid on this machine: the signal lights are devices served in this process");
        {
            // The block ends the life of this light before the absence test begins, which has to
            // run without one.
            vekUTestSignalLights own({OWN_SERIAL});
            TestSending(own);
        }
        TestAbsentDevice(1000);
        vekUTestSignalLights attached({FACTORY_SERIAL});
        vekLEDDelcomFactory& factory = vekLEDDelcomFactory::GetInstance();
        // The factory is one shared instance that may have looked before this light was attached,
        // so it has to look again.
        factory.Refresh();
        Assert(1, factory.GetCount() >= 1, "the attached signal light was not found");
        for (int k = 0; k < factory.GetCount(); ++k) {
            vekLEDDelcomController* controller = factory.GetController(k);
            // Only lights that can be opened are tested; a null controller or one that does not
            // connect is passed over.
            if (controller != nullptr && controller->EnsureConnected())
                TestStack(*controller, 100 * (k + 1));
        }
        return HasPassed();
    }

    static void SetAllLights(vekLEDDelcomController& controller, int state)
    {
        // Reads the current box first, so that power and times stay as they are and only the state
        // changes.
        controller.SetLights(BoxOfState(controller.GetLightBox(), state));
    }

private:
    // A controller of a path that is no device: every setting answers false (nothing was
    // sent), the factory says once that no light is present, and the box is kept.
    void TestAbsentDevice(int check)
    {
        // An empty list of serial numbers: the place of the lights is taken, but there is none to
        // find.
        vekUTestSignalLights none({});
        std::vector<std::string> reports;
        // The function keeps a reference to reports, which lives only in this method; it has to be
        // taken out again before the method ends.
        vekLEDDelcomFactory::SetReporter([&](const char* message) { reports.push_back(message); });
        {
            vekLEDDelcomController controller("/dev/null");
            // Each state differs from the one before it, so each call has something to send. The
            // last one, STEADY, is what the box must hold afterwards.
            for (int state : {vekLEDLight::STEADY, vekLEDLight::FLASHING, vekLEDLight::OFF, vekLEDLight::STEADY}) {
                vekString message;
                message.Format("setting every light to state %d without a device answered true", state);
                Assert(check, !controller.SetLights(BoxOfState(controller.GetLightBox(), state)), message.GetString());
            }
            Assert(check + 1, controller.GetLightBox().GetLight(0).GetState() == vekLEDLight::STEADY,
                   "the lights asked for without a device were not kept");
        }
        // Done after the block, so that reports made while the controller is destroyed are still
        // counted, and before reports goes out of scope.
        vekLEDDelcomFactory::SetReporter(nullptr);
        vekString all;
        for (const std::string& report : reports)
            all += (report + " | ").c_str();
        // Four settings failed, but at most one report may come of them; none at all also passes.
        // The joined texts show what was repeated.
        Assert(check + 2, reports.size() <= 1, ("the absence was reported more than once: " + std::string(all.GetString())).c_str());
    }

    // Makes three checks, first to first + 2, one a light. The reference to an array of 3 lets the
    // compiler refuse a list of more than three values.
    void CheckLights(int first, vekLEDDelcomController& controller, int (vekLEDLight::*get)() const,
                     const int (&expected)[3], const char* message)
    {
        for (int j = 0; j < 3; ++j)
            Assert(first + j, (controller.GetLightBox().GetLight(j).*get)() == expected[j], message);
    }

    // Writes into the caller's box and sends the whole of it. The box keeps these values for the
    // next call, and a Pop changes the controller but not this box.
    void Apply(vekLEDDelcomController& controller, vekLEDLightBox& w, bool (vekLEDLight::*set)(int),
               const int (&values)[3])
    {
        for (int j = 0; j < 3; ++j)
            (w.GetLight(j).*set)(values[j]);
        controller.SetLights(w);
    }

    // Works through three settings in turn: states, on times, off times. Each time the lights are
    // changed once more after the last Push, so that the first Pop has something to undo. Each
    // part leaves the stack empty for the next.
    void TestStack(vekLEDDelcomController& controller, int base)
    {
        vekLEDControllerStack stack(controller);
        SetAllLights(controller, 0);
        // The stack now holds off; with the two pushes below it holds off, steady, flashing, and
        // so the pops give 2, 1, 0.
        stack.Push();
        SetAllLights(controller, 1);
        stack.Push();
        SetAllLights(controller, 2);
        stack.Push();
        SetAllLights(controller, 0);
        stack.Pop();
        CheckLights(base + 1, controller, &vekLEDLight::GetState, {2, 2, 2}, "Should be flashing");
        stack.Pop();
        CheckLights(base + 4, controller, &vekLEDLight::GetState, {1, 1, 1}, "Should be steady");
        stack.Pop();
        CheckLights(base + 7, controller, &vekLEDLight::GetState, {0, 0, 0}, "Should be off");

        // Copied once the states are restored, so all lights are off in it; the calls below change
        // only times.
        vekLEDLightBox w(controller.GetLightBox());
        Apply(controller, w, &vekLEDLight::SetOnTime, {200, 150, 120});
        stack.Push();
        Apply(controller, w, &vekLEDLight::SetOnTime, {30, 50, 80});
        stack.Push();
        Apply(controller, w, &vekLEDLight::SetOnTime, {100, 100, 100});
        CheckLights(base + 10, controller, &vekLEDLight::GetOnTime, {100, 100, 100}, "Incorrect OnTime");
        // Takes back {30, 50, 80}, pushed last; the next Pop gives {200, 150, 120}. The {100, 100,
        // 100} was not pushed and is lost.
        stack.Pop();
        CheckLights(base + 13, controller, &vekLEDLight::GetOnTime, {30, 50, 80}, "Incorrect OnTime");
        stack.Pop();
        CheckLights(base + 16, controller, &vekLEDLight::GetOnTime, {200, 150, 120}, "Incorrect OnTime");
        Assert(base + 19, stack.IsEmpty(), "Stack not empty");

        // Five entries, the first at the bottom. From here on the box also sends on times of 100,
        // its last values, though the stack had restored others; only off times are checked below.
        const int pushed[][3] = {{10, 130, 185}, {232, 41, 32}, {100, 100, 100}, {110, 120, 130}, {140, 150, 160}};
        for (const auto& values : pushed) {
            Apply(controller, w, &vekLEDLight::SetOffTime, values);
            stack.Push();
        }
        Apply(controller, w, &vekLEDLight::SetOffTime, {170, 180, 190});
        CheckLights(base + 20, controller, &vekLEDLight::GetOffTime, {170, 180, 190}, "Incorrect OffTime");
        // Five entries become four, with {110, 120, 130} on top.
        stack.Pop();
        CheckLights(base + 23, controller, &vekLEDLight::GetOffTime, {140, 150, 160}, "Incorrect OffTime");
        Apply(controller, w, &vekLEDLight::SetOffTime, {88, 99, 111});
        // Pushing after a Pop must put the new entry on top of the four that are left, without
        // bringing back the one taken off.
        stack.Push();
        Apply(controller, w, &vekLEDLight::SetOffTime, {80, 80, 80});
        CheckLights(base + 26, controller, &vekLEDLight::GetOffTime, {80, 80, 80}, "Incorrect OffTime");
        stack.Pop();
        CheckLights(base + 29, controller, &vekLEDLight::GetOffTime, {88, 99, 111}, "Incorrect OffTime");
        // Goes on with the older entries below the one pushed in between: 110, then 100, then 232,
        // then 10 for light 0.
        stack.Pop();
        CheckLights(base + 32, controller, &vekLEDLight::GetOffTime, {110, 120, 130}, "Incorrect OffTime");
        stack.Pop();
        CheckLights(base + 35, controller, &vekLEDLight::GetOffTime, {100, 100, 100}, "Incorrect OffTime");
        // Two of the five first entries are still there, {232, 41, 32} and {10, 130, 185}.
        Assert(base + 38, !stack.IsEmpty(), "Stack shouldn't be empty");
        stack.Pop();
        CheckLights(base + 39, controller, &vekLEDLight::GetOffTime, {232, 41, 32}, "Incorrect OffTime");
        stack.Pop();
        CheckLights(base + 42, controller, &vekLEDLight::GetOffTime, {10, 130, 185}, "Incorrect OffTime");
        Assert(base + 45, stack.IsEmpty(), "Stack should be empty");
        // Pop on an empty stack raises one assert and must leave the lights as they are, which the
        // checks after it confirm with the values of the last Pop.
        SetExpectedAsserts(1);
        stack.Pop();
        CheckExpectedAsserts(base + 46);
        CheckLights(base + 47, controller, &vekLEDLight::GetOffTime, {10, 130, 185}, "Incorrect OffTime");
        Assert(base + 50, stack.IsEmpty(), "Stack should be empty");
    }

    // Whether the packets are exactly the expected writes.
    bool SameWrites(const std::vector<Packet>& packets, const std::vector<std::vector<int>>& expected)
    {
        // Comes first, because the loop uses one index for both lists.
        if (packets.size() != expected.size())
            return false;
        for (size_t i = 0; i < packets.size(); ++i) {
            const Packet& p = packets[i];
            // The size is tested before any byte is read. Minor, low and high come from the row;
            // the other five bytes are the same for all writes to the lights, the last two being
            // 0.
            if (p.size() != 8 || p[0] != 8 || p[1] != 0x12 || p[2] != 10 || p[3] != expected[i][0] ||
                p[4] != expected[i][1] || p[5] != expected[i][2] || p[6] != 0 || p[7] != 0)
                return false;
        }
        return true;
    }

    // Uses one controller from start to end, so the order of the steps matters: what a step must
    // send depends on the settings the earlier ones left, and the unplugging has to come last.
    void TestSending(vekUTestSignalLights& lights)
    {
        vekLEDDelcomController controller(vekUTestSignalLights::PathOf(OWN_SERIAL).c_str());
        Assert(1001, controller.GetSerialNumber() == OWN_SERIAL, "the controller did not read its device's serial number");
        Assert(1002, controller.Open() && controller.IsConnected(), "the controller could not open its device");
        // Throws away what opening the device sent, so that the first row sees only its own
        // packets.
        lights.TakePackets(OWN_SERIAL);

        // clang-format off
        const SendRow rows[] = {
            {1003, 1, {{12, 7, 0}},          "all lights steady: one on/off packet"},
            {1004, 1, {},                    "the same lights again: nothing"},
            {1005, 2, {{20, 0, 7}},          "all flashing: one flashing packet"},
            {1006, 0, {{20, 7, 0}, {12, 0, 7}}, "all off from flashing: stop flashing and off"},
        };
        // clang-format on
        for (const SendRow& row : rows) {
            // The 7 in the expected packets is a mask of three lights, 1 + 2 + 4. Steady is {12,
            // 7, 0} with the mask in the low byte; going off is {12, 0, 7} with it in the high
            // byte, after flashing has been stopped.
            controller.ApplyLights(BoxOfState(controller.GetLightBox(), row.state));
            // Taking the packets also removes them, so the next row starts with none; otherwise
            // the repeated state of row 1004 would seem to have sent something.
            const std::vector<Packet> sent = lights.TakePackets(OWN_SERIAL);
            Assert(row.check, SameWrites(sent, row.expected), (vekString(row.message) + ": " + Describe(sent)).GetString());
        }
        vekLEDLightBox box(controller.GetLightBox());
        box.GetLight(1).SetOnTime(77);
        controller.ApplyLights(box);
        std::vector<Packet> sent = lights.TakePackets(OWN_SERIAL);
        // One changed time gives one packet, with the new 77 in the high byte. The 100 in the low
        // byte goes along although it did not change.
        Assert(1007, SameWrites(sent, {{22, 100, 77}}), (vekString("light 1's on time alone: ") + Describe(sent)).GetString());
        controller.Resync();
        sent = lights.TakePackets(OWN_SERIAL);
        // Two packets for each of the 3 lights and two more, 8 in all, although no setting has
        // changed since the last packet.
        Assert(1008, sent.size() == 3 * 2 + 2, (vekString("a resync sends every setting again: ") + Describe(sent)).GetString());

        // Every power and every time of every light goes out in one 8-byte packet.
        bool fits = true;
        vekString firstWrong;
        for (int light = 0; light < 3; ++light) {
            for (int value = 0; value <= 255; ++value) {
                // Starts from the controller's current box in each round, so only the light under
                // test differs.
                vekLEDLightBox next(controller.GetLightBox());
                next.GetLight(light).SetPower(value);
                next.GetLight(light).SetOnTime(value);
                // Runs against the on time, so that one packet carries a small and a large value
                // together: 0 with 255, 1 with 254.
                next.GetLight(light).SetOffTime(255 - value);
                controller.ApplyLights(next);
                for (const Packet& packet : lights.TakePackets(OWN_SERIAL)) {
                    // Keeps the first packet of a wrong size for the message; later ones would
                    // only hide where it began.
                    if (packet.size() != 8 && firstWrong.IsEmpty())
                        firstWrong = Describe({packet});
                    fits = fits && packet.size() == 8;
                }
            }
        }
        Assert(1009, fits, (vekString("a light packet was not 8 bytes: ") + firstWrong).GetString());

        // Every buzzer setting goes out in one 16-byte packet with the settings in bytes 8-10.
        bool buzzerFits = true;
        for (int value = 0; value <= 255; ++value) {
            // A new buzzer in each round, so that a value out of range leaves the default and not
            // the value of the round before.
            vekLEDBuzzer buzzer;
            buzzer.SetRepeat(value);
            buzzer.SetOnTime(value);
            buzzer.SetOffTime(value);
            controller.SetBuzzer(buzzer);
            controller.SoundBuzzer(true);
            sent = lights.TakePackets(OWN_SERIAL);
            // The conditional makes a copy, which the reference keeps alive. With nothing sent it
            // is an empty packet, and the size test below fails before any byte is read.
            const Packet& packet = sent.empty() ? Packet() : sent.back();
            // Compares with what the buzzer holds and not with value: at 200 the repeat is out of
            // range and stays at its default 1, while the on time is 200.
            buzzerFits = buzzerFits && packet.size() == 16 && packet[3] == 70 && packet[4] == 1 && packet[6] == 8 &&
                         packet[8] == buzzer.GetRepeat() && packet[9] == buzzer.GetOnTime() &&
                         packet[10] == buzzer.GetOffTime() && packet[11] == 0 && packet[15] == 0;
        }
        Assert(1010, buzzerFits, "a buzzer packet was not 16 bytes with its settings");
        // The same command with 0 in byte 4; the settings that the last round sent must be gone
        // from byte 8.
        controller.SoundBuzzer(false);
        sent = lights.TakePackets(OWN_SERIAL);
        Assert(1011, !sent.empty() && sent.back().size() == 16 && sent.back()[4] == 0 && sent.back()[8] == 0,
               "the buzzer-off packet carries no settings");

        // A box with more lights than the device has is refused and nothing is sent.
        vekLEDLightBox four(4);
        for (int i = 0; i < 4; ++i)
            four.GetLight(i).SetState(2);
        const bool taken = controller.SetLights(four);
        sent = lights.TakePackets(OWN_SERIAL);
        bool wrote = false;
        // Looks only for major 10, the writes that change lights; other packets do not count as a
        // change.
        for (const Packet& packet : sent)
            wrote = wrote || packet[2] == 10;
        // Besides the refusal, the controller must still hold its own box of 3 lights.
        Assert(1012, !taken && !wrote && controller.GetLightBox().GetCount() == 3,
               (vekString("a box of 4 lights was taken by a 3-light device: ") + Describe(sent)).GetString());

        // Light numbers and values that do not fit their byte are refused.
        struct PacketRow
        {
            int check;
            bool taken;
            const char* message;
        };
        vekLEDDelcomPacket packet;
        // The calls run in the order of the list, all on the same packet. The limits are just
        // passed: a byte's mask has bits 0 to 7, so light 8 has none, and 256 is one more than a
        // byte holds.
        const PacketRow packetRows[] = {
            {1013, packet.SetPower(8, 50), "light 8 has no bit in a light mask"},
            {1014, packet.SetPower(-1, 50), "a negative light number"},
            {1015, packet.SetPower(0, 101), "a power above 100"},
            {1016, packet.SetTiming(0, 0, 10), "an on time of 0"},
            {1017, packet.SetTiming(235, 10, 10), "a timing command beyond its byte"},
            {1018, packet.SetBuzzer(true, 256, 1, 1), "a repeat beyond its byte"},
            {1019, packet.SetWrite(12, -1, 0), "a negative data byte"},
        };
        for (const PacketRow& row : packetRows)
            Assert(row.check, !row.taken, (vekString("a packet took ") + row.message).GetString());
        // Made after all seven refusals: size 8 and minor 0 are those of a new packet, so a
        // refused call must not leave part of its values behind.
        Assert(1020, packet.GetSize() == 8 && packet.GetMinor() == 0, "a refused value left the packet changed");

        // A device that goes away: the controller answers that it is not connected, and
        // keeps its settings.
        lights.Unplug(OWN_SERIAL);
        // The controller is not told of the unplugging; it has to notice by itself when asked.
        Assert(1021, !controller.IsConnected(), "an unplugged light still reads as connected");
        // -1 is the answer for a serial number that cannot be read; the number read earlier must
        // not be given in its place.
        Assert(1022, controller.ReadSerialNumber(false) == -1, "an unplugged light answered its serial number");
    }
};

// Lets the test program find and run the class.
VEK_REGISTER_UTEST(vekLEDControllerStackUTest);
