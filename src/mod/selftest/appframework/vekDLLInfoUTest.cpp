// Module facts of one file: loaded from a loaded module's path, set field by field, compared
// ignoring case and white space; a missing file, a file without version data, the C library's
// and the program's own version data.

#include "vekDLLInfo.h"
#include "vekDLLModules.h"
#include "vekFileVersionInfo.h"
#include "vekOemInfo.h"
#include "vekPattern.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

// Tests a module-facts record from three sides: filled from files, filled by its setters, and
// compared with other records. Run loads the first loaded module, then hands its hand-filled
// record to TestEquality and its module list to TestVersionData, while TestFiles works on files it
// writes to a scratch folder. The check numbers are constants spread over these methods and do not
// follow the order of the calls: 30 and 31 run before 19.
class vekDLLInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekDLLModules modules;
        const vekString first = modules.GetAt(0);
        // The two ways of filling a record from a file are tried with the same path: the
        // constructor here, and Load on a blank record below.
        vekDLLInfo loaded(first);
        Assert(0, !loaded.GetSize().IsBlank(), "Expected to find this initalised");
        vekDLLInfo later;
        later.Load(first);
        Assert(1, !later.GetSize().IsBlank(), "Expected to find this initalised");

        // The seven texts all differ, so a setter that wrote into another field, or a getter that
        // read the wrong one, would show up.
        vekDLLInfo info;
        info.SetDescription(vekString("Description1"));
        info.SetDateStamp(vekString("ModDate1"));
        info.SetPath(vekString("Name1"));
        info.SetSize(vekString("Size1"));
        info.SetFileVersion(vekString("Version1"));
        info.SetProductName(vekString("Name2"));
        info.SetProductVersion(vekString("Version2"));
        AssertText(2, info.GetDescription(), "Description1", "Expected to get back the same description");
        AssertText(3, info.GetDateStamp(), "ModDate1", "Expected to get back the same mod date");
        AssertText(4, info.GetPath(), "Name1", "Expected to get back the same file name");
        AssertText(5, info.GetSize(), "Size1", "Expected to get back the same file size");
        AssertText(6, info.GetFileVersion(), "Version1", "Expected to get back the same file version");
        AssertText(7, info.GetProductName(), "Name2", "Expected to get back the same product name");
        AssertText(8, info.GetProductVersion(), "Version2", "Expected to get back the same product version");

        TestEquality(info);
        TestFiles();
        TestVersionData(modules);
        return HasPassed();
    }

private:
    void TestEquality(const vekDLLInfo& info)
    {
        vekDLLInfo other(info);
        Assert(9, other == info, "a copy should equal its original");
        // White space inside the text counts as little as that around it: with spaces dropped and
        // case ignored, " description 1 " and "Description1" both come to "description1".
        other.SetDescription(vekString(" description 1 "));
        other.SetProductVersion(vekString("VERSION2"));
        Assert(10, other == info, "records differing only in case and white space should be equal");
        // Each field takes part in the comparison.
        for (int field = 0; field < 7; ++field) {
            // Each round starts from a new copy of info, so exactly one field differs; changes
            // kept from earlier rounds would hide a field that the comparison leaves out.
            vekDLLInfo changed(info);
            const vekString x("x");
            switch (field) {
            case 0: changed.SetDescription(x); break;
            case 1: changed.SetDateStamp(x); break;
            case 2: changed.SetPath(x); break;
            case 3: changed.SetSize(x); break;
            case 4: changed.SetFileVersion(x); break;
            case 5: changed.SetProductName(x); break;
            // This is field 6, the product version.
            default: changed.SetProductVersion(x); break;
            }
            // All seven rounds report under check number 11, so the field number in the message is
            // what tells them apart.
            vekString message;
            message.Format("records differing in field %d should differ", field);
            Assert(11, !(changed == info), message.GetString());
        }
    }

    void TestFiles()
    {
        vekUTestScratchFolder scratch("dllinfo");
        vekDLLInfo missing;
        // The path is set before Load to show that loading replaces the date and size but leaves
        // this field alone when there is no version data.
        missing.SetPath(vekString("kept"));
        missing.Load(scratch / "no such file.so");
        AssertText(12, missing.GetDateStamp(), "?", "a missing file's date should be ?");
        AssertText(13, missing.GetSize(), "?", "a missing file's size should be ?");
        AssertText(14, missing.GetPath(), "kept", "a file without version data should leave the path as it was");

        scratch.WriteFile("plain.txt", "twelve bytes");
        scratch.SetModificationTime("plain.txt", 1700000000LL);
        const vekDLLInfo plain(scratch / "plain.txt");
        AssertText(15, plain.GetSize(), "12", "the size of a plain file");
        // The time set above is 14 November 2023, 22:13:20 in UTC. Local time may fall on the 14th
        // or the 15th and change the hour and minute, but zones differ by whole minutes, so the
        // seconds stay 20.
        vekPattern date("^November 1[45], 2023 [0-9][0-9]:[0-9][0-9]:20$");
        vekString message("the date stamp of a plain file, in local time: ");
        message += plain.GetDateStamp();
        Assert(16, date.Match(plain.GetDateStamp()), message.GetString());
        AssertText(17, plain.GetPath(), "", "a file without version data has no path");
        AssertText(18, plain.GetDescription(), "", "a file without version data has no description");

        // Damaged program files are read without harm: no version data.
        scratch.WriteFile("junk.so", "\x7f" "ELF\x02\x01\x01 junk junk junk junk junk junk junk junk junk junk junk junk");
        // After the ELF mark the rest of the header is mostly text, so offsets and counts read
        // from it are meaningless numbers that the reader has to reject.
        Assert(30, !vekFileVersionInfo(scratch / "junk.so", 0).IsValid(), "a damaged ELF header gives no version data");
        // The mark has 4 bytes, 3 more follow, and " junk" comes twelve times with 5 bytes each: 4
        // + 3 + 60 = 67.
        AssertText(31, vekDLLInfo(scratch / "junk.so").GetSize(), "67", "a damaged file still has its size");
    }

    void TestVersionData(const vekDLLModules& modules)
    {
        // The dot right after "libc" keeps out other libraries whose names begin the same way:
        // "/lib/libc.so.6" matches, "/lib/libcrypt.so.1" does not.
        vekPattern libc("/libc\\.so\\.[0-9]*$");
        vekString libcPath;
        vekString programPath;
        for (int i = 0; i < modules.GetCount(); ++i) {
            const vekString path = modules.GetAt(i);
            // The loop does not stop at a match, so the last fitting file wins. A path without
            // ".so" may still belong to a file that is no program, hence the second test for
            // programPath.
            if (libc.Match(path))
                libcPath = path;
            else if (!path.ContainsSubString(".so") && vekFileVersionInfo::IsProgramFile(path))
                programPath = path;
        }
        Assert(19, !libcPath.IsEmpty(), "the C library should be among the loaded files");
        vekFileVersionInfo version(libcPath, 0);
        Assert(20, version.IsValid(), "the C library should have version data");
        AssertText(21, version.GetProductName(), "GLIBC", "the C library's product is its version name");
        AssertText(22, version.GetFileDescription(), "libc.so.6", "the C library is described by its shared-object name");
        // The pattern is open at its end, so "2.39" and "2.39.1" both pass; "[0-9][0-9]*" stands
        // for one or more digits.
        vekPattern number("^[0-9][0-9]*\\.[0-9][0-9]*");
        Assert(23, number.Match(version.GetFileVersion()), "the C library's file version should be a dotted number");
        // This form is closed at both ends and separated by commas, with 0 as its fourth number:
        // "2,39,0,0" passes, "2,39,0" does not.
        vekPattern fixed("^[0-9][0-9]*,[0-9][0-9]*,[0-9][0-9]*,0$");
        Assert(24, fixed.Match(version.GetFixedFileVersion()), "the fixed file version should give four numbers");
        vekDLLInfo libcInfo(libcPath);
        AssertText(25, libcInfo.GetPath(), libcPath.GetString(), "a file with version data keeps its path");

        Assert(26, !programPath.IsEmpty(), "the program should be among the loaded files");
        const vekDLLInfo program(programPath);
        AssertText(27, program.GetProductName(), vekOemInfo::GetProductName().GetString(),
                   "the program's own files carry the product name");
        Assert(28, !program.GetFileVersion().IsEmpty(), "the program's own files carry the program's version");
        // Release comes last because it empties the object that the checks on the C library above
        // read from.
        version.Release();
        Assert(29, !version.IsValid() && version.GetProductName().IsEmpty(), "released version data answers nothing");
    }
};

VEK_REGISTER_UTEST(vekDLLInfoUTest);
