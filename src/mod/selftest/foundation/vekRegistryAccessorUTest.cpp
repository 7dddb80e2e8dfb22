// The registry: opening keys, texts and 4-byte values, deleting values and keys, access
// rights, file-type associations, values the file cannot hold, and the keys the system
// answers itself (processor speed, serial devices, performance counters).

#include "vekRegistryAccessor.h"
#include "vekUTest.h"
#include "vekUTestEnvironment.h"
#include "vekUTestScratchFolder.h"

#include "plSystemKeys.h"

#include <cstring>
#include <string>

namespace
{

// The key most groups work on. TestOpening creates it with the value "Name" set to "first", and
// later groups rely on both.
const char* const kKey = "Software\\Orvane\\RegistryTest";

} // namespace

// Checks a registry kept in a file, where an accessor pairs a root and sub-key with the rights it
// was opened with. The groups up to TestAwkwardValues share one registry file and build on each
// other: TestOpening creates the key, TestTexts adds "Sub\Deeper" and TestDeleting removes
// "Deeper" again. They must therefore run in the order given in Run. The last three groups read
// keys the system answers itself, so their expected values come from the system or are fixed by
// rule.
class vekRegistryAccessorUTest : public vekUTest
{
public:
    vekRegistryAccessorUTest() : m_scratch("vekRegistryAccessorUTest") {}

    bool Run() override
    {
        // Going on without the folder would let the tests work on a registry outside it, so Run
        // stops here; the failed check already decides the result.
        if (!Assert(1, m_scratch.IsValid(), "The scratch folder could not be made"))
            return HasPassed();
        // The per-user configuration folder, and with it the registry, lives in the scratch folder.
        const vekUTestEnvironment home("XDG_CONFIG_HOME", m_scratch.GetPath());
        Assert(2, vekRegistryAccessor::GetRegistryFile().CompareWithCase(m_scratch / "orvane/registry.ini"),
               "The registry should be the file registry.ini of the configuration folder");
        // This group has to come first, since it alone creates the key that the others open.
        TestOpening();
        TestTexts();
        TestNumbers();
        TestDeleting();
        TestAccessRights();
        TestFileType();
        TestAwkwardValues();
        TestProcessorSpeed();
        TestSerialDevices();
        TestPerformanceCounters();
        return HasPassed();
    }

private:
    // A member, so the folder exists before Run starts and outlasts the accessors made in the test
    // groups.
    vekUTestScratchFolder m_scratch;

    void TestOpening()
    {
        // With false as the last argument, a missing key is not created and the accessor is simply
        // not valid.
        vekRegistryAccessor missing(vekHKEY_CURRENT_USER, kKey, false);
        Assert(10, !missing.IsValid(), "An accessor on a missing sub-key should not be valid");
        Assert(11, missing.GetValue("x").IsEmpty() && !missing.SetDWORD("x", 1) && !missing.DeleteKey(),
               "Every operation on an accessor that is not valid should fail quietly");

        vekRegistryAccessor root(vekHKEY_CURRENT_USER);
        // "Empty" is the text a root accessor reports for having no sub-key, not the name of a
        // key.
        Assert(12, root.IsValid() && SameText(root.GetSubKey(), "Empty"), "A root accessor should be valid with sub-key \"Empty\"");
        // Creating the key also creates those above it, which check 16 relies on when it opens
        // "Software\Orvane".
        Assert(13, root.SetString(kKey, "Name", "first"), "The root accessor should create the sub-key with a value");
        Assert(14, !root.DeleteKey(), "A root accessor should refuse DeleteKey");

        // Case does not matter, and leading, doubled and trailing backslashes are ignored, so all
        // three spellings lead to one key. The value is also asked for as "name" although it was
        // stored as "Name".
        static const char* const spellings[] = {kKey, "software\\orvane\\registrytest", "\\Software\\\\Orvane\\RegistryTest\\"};
        for (const char* spelling : spellings)
        {
            vekRegistryAccessor opened(vekHKEY_CURRENT_USER, spelling, false);
            vekString message;
            message.Format("The key should open as \"%s\" and show its value", spelling);
            // The three spellings share check number 15; the message tells which one failed.
            Assert(15, opened.IsValid() && SameText(opened.GetValue("name"), "first"), message);
        }
        vekRegistryAccessor parent(vekHKEY_CURRENT_USER, "Software\\Orvane", false);
        Assert(16, parent.IsValid(), "The key above a created key should exist");
        vekRegistryAccessor otherRoot(vekHKEY_LOCAL_MACHINE, kKey, false);
        Assert(17, !otherRoot.IsValid(), "A key of one root should not exist under another");
        vekRegistryAccessor closed(vekHKEY_CURRENT_USER, kKey, false);
        closed.Close();
        Assert(18, !closed.IsValid() && closed.GetValue("Name").IsEmpty(), "A closed key should answer nothing");
    }

    void TestTexts()
    {
        vekRegistryAccessor key(vekHKEY_CURRENT_USER, kKey, false);
        // These texts hold characters with a meaning in an ini file, such as quotes, "=", ";",
        // "#", brackets and line ends, besides outer blanks and a closing backslash. Each must be
        // stored so that reading gives the same characters.
        static const char* const texts[] = {
            "plain", "", "  blanks around  ", "quote \" and backslash \\ and \\\"", "two\nlines\r\n", "=;#[x]", "C:\\Data\\",
        };
        for (const char* text : texts)
        {
            vekString message;
            message.Format("The text \"%s\" should come back unchanged", text);
            // An empty sub-key means the key itself. Each round overwrites the value "Text", so a
            // write that failed to replace it would show the text before.
            Assert(20, key.SetString("", "Text", text) && key.GetValue("Text").CompareWithCase(text), message);
            Assert(21, key.GetValue("Text").Length() == static_cast<int>(std::strlen(text)),
                   "A text should come back with its own length, without a terminator");
        }
        // An empty result from GetValue can mean a missing value or a stored empty text; HasValue
        // tells them apart.
        Assert(22, key.GetValue("Missing").IsEmpty() && !key.HasValue("Missing"), "A missing value should read empty");
        Assert(23, key.SetString("", "", "default") && SameText(key.GetValue(""), "default") && key.HasValue(""),
               "An empty value name should set and read the key's default value");
        // An accessor opened this way may set values in its own key but not add keys below it. The
        // same call succeeds in check 27 through an accessor with all rights.
        Assert(24, !key.SetString("Sub\\Deeper", "", "below"),
               "Without the right to create sub-keys SetString should not create one");
        vekRegistryAccessor creator(vekHKEY_CURRENT_USER, vekKEY_ALL_ACCESS, kKey);
        Assert(27, creator.SetString("Sub\\Deeper", "", "below"), "SetString should create a missing sub-key below the key");
        // Opening the full path anew shows that the key really exists in the registry, not just
        // within the accessor that created it.
        vekRegistryAccessor deeper(vekHKEY_CURRENT_USER, "Software\\Orvane\\RegistryTest\\Sub\\Deeper", false);
        Assert(25, deeper.IsValid() && SameText(deeper.GetValue(""), "below"), "The created sub-key should hold its default value");
        Assert(26, SameText(key.GetValue("Name"), "first") && SameText(key.GetValue("NAME"), "first"),
               "Value names should match ignoring case");
    }

    void TestNumbers()
    {
        vekRegistryAccessor key(vekHKEY_CURRENT_USER, kKey, false);
        // The values include both sides of the signed border, 0x7FFFFFFF and 0x80000000, and the
        // largest one. Handling them as signed numbers, or keeping 0xFFFFFFFF as an error mark,
        // could lose them.
        static const uint32_t values[] = {0u, 1u, 42u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
        for (uint32_t value : values)
        {
            vekString message;
            message.Format("The 4-byte value %u should come back unchanged", value);
            Assert(30, key.SetDWORD("Number", value) && key.GetDWORD("Number") == value, message);
        }
        Assert(31, key.SetBool("Flag", true) && key.GetDWORD("Flag") == 1, "SetBool(true) should read back as 1");
        // HasValue is needed here because a missing value reads as 0 too, as check 34 shows.
        Assert(32, key.SetBool("Flag", false) && key.GetDWORD("Flag") == 0 && key.HasValue("Flag"),
               "SetBool(false) should read back as 0 and exist");
        // Texts and numbers are not converted into each other: "Name" holds a text, so it reads as
        // 0, and "Number" gives an empty text.
        Assert(33, key.GetDWORD("Name") == 0 && key.GetValue("Number").IsEmpty(),
               "A value of the other kind should read as 0 or as an empty text");
        Assert(34, key.GetDWORD("Missing") == 0, "A missing 4-byte value should read 0");
    }

    void TestDeleting()
    {
        vekRegistryAccessor key(vekHKEY_CURRENT_USER, kKey, false);
        key.SetDWORD("Doomed", 5);
        Assert(40, key.DeleteValue("Doomed") && !key.HasValue("Doomed"), "After DeleteValue the value should be gone");
        Assert(41, !key.DeleteValue("Doomed"), "Deleting a missing value should fail");
        // DeleteKey does not remove a whole branch. "Sub" still lies below this key, so a caller
        // has to delete from the deepest key upwards.
        Assert(42, !key.DeleteKey(), "A key with keys below it should not be deleted");

        vekRegistryAccessor deeper(vekHKEY_CURRENT_USER, "Software\\Orvane\\RegistryTest\\Sub\\Deeper", false);
        Assert(43, deeper.DeleteKey(), "A key without keys below it should be deleted");
        vekRegistryAccessor again(vekHKEY_CURRENT_USER, "Software\\Orvane\\RegistryTest\\Sub\\Deeper", false);
        Assert(44, !again.IsValid(), "A deleted key should no longer open");
        // The accessor was opened while the key existed. A write through it must fail and not
        // bring the deleted key back.
        Assert(45, !deeper.SetDWORD("x", 1) && !deeper.HasValue(""),
               "An accessor on a deleted key should neither write nor read");
        AssertText(46, key.GetValue("Name"), "first", "Deleting a key below should leave the key's own values");
    }

    void TestAccessRights()
    {
        // In this form the rights come before the path, and they decide what the accessor may do
        // whatever the registry holds.
        vekRegistryAccessor query(vekHKEY_CURRENT_USER, vekKEY_QUERY_VALUE, kKey);
        Assert(50, query.IsValid() && SameText(query.GetValue("Name"), "first"), "A key opened to query should read");
        Assert(51, !query.DeleteValue("Name") && !query.SetDWORD("Number", 3) && !query.SetString("", "Name", "x"),
               "A key opened to query only should refuse every change");
        // A refusal that still changed the value would return false and pass check 51, so the
        // value itself is read again.
        AssertText(52, query.GetValue("Name"), "first", "The refused changes should have changed nothing");
        vekRegistryAccessor write(vekHKEY_CURRENT_USER, vekKEY_SET_VALUE, kKey);
        // The 0 means that reading was refused, not that 0 is stored: check 55 reads the 3 through
        // an accessor with all rights.
        Assert(53, write.SetDWORD("Number", 3) && write.GetDWORD("Number") == 0,
               "A key opened to set values only should write but not read");
        // The right to set values does not include the right to create keys, so "NewSub" must wait
        // for the next accessor.
        Assert(54, !write.SetString("NewSub", "", "x"), "Creating a sub-key should need the right to create sub-keys");
        vekRegistryAccessor all(vekHKEY_CURRENT_USER, vekKEY_ALL_ACCESS, kKey);
        Assert(55, all.SetString("NewSub", "", "x") && all.GetDWORD("Number") == 3,
               "A key opened with every right should create sub-keys and read");
    }

    void TestFileType()
    {
        vekRegistryAccessor classes(vekHKEY_CLASSES_ROOT);
        Assert(60, classes.RegisterFileType("/opt/orvane/orvane", "-open", ".omx"), "The file type should be registered");
        vekRegistryAccessor command(vekHKEY_CLASSES_ROOT, ".omx\\shell\\open\\command", false);
        // The document comes before the arguments in the stored command, although the call takes
        // the arguments first. The quotes around %1 keep a path with blanks together as one
        // argument.
        AssertText(61, command.GetValue(""), "/opt/orvane/orvane \"%1\" -open",
               "The open command should be the program, the quoted document and the arguments");
        // The key is found as ".OMX", but its value keeps the spelling it was registered with,
        // ".omx".
        vekRegistryAccessor application(vekHKEY_CLASSES_ROOT, ".OMX\\shell\\open\\ddeexec\\Application", false);
        AssertText(62, application.GetValue(""), ".omx", "The DDE application should be the document type");
    }

    void TestAwkwardValues()
    {
        vekRegistryAccessor key(vekHKEY_CURRENT_USER, kKey, false);
        // In a line of the form name=value, a "=" in the name would move the split, and a line end
        // would break the line in two.
        Assert(70, !key.SetString("", "a=b", "x") && !key.SetString("", "two\nlines", "x"),
               "Value names the file cannot hold should be refused");
        Assert(71, !key.SetString("Bad]Key", "", "x"), "Key names the file cannot hold should be refused");
        const std::string longText(3000, 'x');
        // The limit lies between the 2000 characters that fit in check 73 and these 3000. HasValue
        // makes sure that no shortened text was left behind.
        Assert(72, !key.SetString("", "Long", longText.c_str()) && !key.HasValue("Long"),
               "A text too long for the file should be refused, not cut");
        const std::string fitting(2000, 'y');
        Assert(73, key.SetString("", "Fits", fitting.c_str()) && key.GetValue("Fits").Length() == 2000,
               "A long text that fits should come back whole");
        // The name holds quotes and a closing backslash, so it has to be escaped when written and
        // read back to the same characters.
        Assert(74, key.SetString("", "quoted \"name\" \\", "q") && SameText(key.GetValue("quoted \"name\" \\"), "q"),
               "Value names with quotes and backslashes should work");
        // "quoted" is the beginning of the name just stored, so a match on the first characters
        // alone would find it.
        Assert(75, key.GetValue("quoted").IsEmpty(), "A name should not match a name it is only part of");
    }

    void TestProcessorSpeed()
    {
        vekRegistryAccessor processor(vekHKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", false);
        Assert(80, processor.IsValid(), "The key of the first processor should open, with query and set access");
        uint32_t mhz = 0;
        // The system may not report a speed. Then known is false and "~MHz" must read 0, while
        // check 82 keeps a reported speed from being 0.
        const bool known = platform::SystemKeys::GetProcessorMHz(0, mhz);
        Assert(81, processor.GetDWORD("~MHz") == (known ? mhz : 0u), "~MHz should be the system's processor speed");
        Assert(82, !known || mhz > 0, "A known processor speed should not be 0");
        // The key opened with set access, yet its content comes from the system, so each kind of
        // change has to fail, including a new key below it.
        Assert(83, !processor.SetDWORD("~MHz", 1) && !processor.DeleteValue("~MHz") && !processor.DeleteKey() &&
                       !processor.SetString("Sub", "", "x"),
               "The system's keys should refuse every change");
        Assert(84, processor.GetDWORD("~MHz") == (known ? mhz : 0u), "The refused changes should have changed nothing");
        vekRegistryAccessor absent(vekHKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\99999", false);
        Assert(85, !absent.IsValid(), "The key of a processor that does not exist should not open");
        vekRegistryAccessor other(vekHKEY_LOCAL_MACHINE, "HARDWARE\\Unknown", false);
        Assert(86, !other.IsValid(), "Other keys of the hardware branch should not exist");
        vekRegistryAccessor branch(vekHKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System", false);
        // The keys on the way to the processors can be opened, but the speed belongs to the
        // numbered keys below them.
        Assert(87, branch.IsValid() && !branch.HasValue("~MHz"), "The keys above the processors should exist, empty");
    }

    void TestSerialDevices()
    {
        vekRegistryAccessor map(vekHKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM\\", false);
        Assert(90, map.IsValid(), "The serial device map should open");
        // The expected map comes from the system at run time, so the loop runs once for each
        // device found and not at all on a machine without serial ports.
        const auto devices = platform::SystemKeys::GetSerialDevices();
        for (const auto& device : devices)
        {
            vekString message;
            message.Format("The device %s should map to %s", device.first.c_str(), device.second.c_str());
            Assert(91, map.GetValue(device.first.c_str()).CompareWithCase(device.second.c_str()), message);
            // Searching backwards from position 0 can match at the very start and nowhere else,
            // which makes this a test for the prefix "/dev/".
            Assert(92, device.second.rfind("/dev/", 0) == 0, "Every serial device should be a path below /dev");
        }
        Assert(93, map.GetValue("\\Device\\NoSuchDevice").IsEmpty() && !map.SetString("", "x", "y"),
               "An unknown device should read empty and the map should refuse changes");
        // The count is noted because the result alone does not tell whether the loop had any
        // device to compare.
        AddNote(vekString("Serial devices found: ") + vekString(static_cast<int>(devices.size())));
    }

    void TestPerformanceCounters()
    {
        // Both keys must behave alike, so they go through the same checks.
        static const char* const keys[] = {"SYSTEM\\CurrentControlSet\\Services\\PerfOS\\Performance",
                                           "SYSTEM\\CurrentControlSet\\Services\\PerfProc\\Performance"};
        for (const char* path : keys)
        {
            vekRegistryAccessor key(vekHKEY_LOCAL_MACHINE, path, false);
            Assert(100, key.IsValid(), "The performance keys should open");
            // The value says "disable", so 0 means the counters are on. Writing 0 asks for the
            // state they already have and is accepted, while writing 1 in check 103 is refused.
            Assert(101, key.SetDWORD("Disable Performance Counters", 0),
                   "Switching the counters on should succeed");
            // HasValue is asked as well, since GetDWORD would also give 0 for a value that does
            // not exist.
            Assert(102, key.HasValue("Disable Performance Counters") && key.GetDWORD("Disable Performance Counters") == 0,
                   "The counters should read as switched on");
            Assert(103, !key.SetDWORD("Disable Performance Counters", 1), "The counters cannot be switched off here");
        }
    }
};

VEK_REGISTER_UTEST(vekRegistryAccessorUTest);
