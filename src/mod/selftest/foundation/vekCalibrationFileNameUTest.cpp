// Calibration file names: the archive name with its folder, time stamp and suffix, the
// failed archive name, names without a folder or suffix, and the file-name identity.

#include "vekCalibrationFileName.h"
#include "vekString.h"
#include "vekTimeStamp.h"
#include "vekUTest.h"

#include <cstring>

// Builds archive names from a table of paths and takes the results apart into a fixed start, a
// time stamp of 14 characters and a fixed end. The stamp depends on the clock, so it is checked
// against a time taken before and one taken after the call. A separate name with its own folder
// then shows that copies are independent and which class the object reports itself as.
class vekCalibrationFileNameUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* name;
            bool failed;
            const char* expectedPath;
            const char* expectedStart; // the full name up to the time stamp
            const char* expectedEnd;   // the full name after the time stamp
        };
        // Backslashes come out as slashes. A name without a folder is archived below
        // "/PRB_Archive", just like one in the root folder, and a name without a suffix gets no
        // closing dot.
        const Case cases[] = {
            {"C:/file/path/filename.prb", false, "C:/file/path/PRB_Archive", "C:/file/path/PRB_Archive/filename_", ".prb"},
            {"C:\\file\\path\\filename.prb", true, "C:/file/path/PRB_Archive", "C:/file/path/PRB_Archive/filename_FAILED_",
             ".prb"},
            {"/data/cal", false, "/data/PRB_Archive", "/data/PRB_Archive/cal_", ""},
            {"file.prb", false, "/PRB_Archive", "/PRB_Archive/file_", ".prb"},
            {"/file.prb", true, "/PRB_Archive", "/PRB_Archive/file_FAILED_", ".prb"},
        };
        int check = 1;
        for (const Case& c : cases)
        {
            vekCalibrationFileName name(c.name);
            // The clock may move on while the name is made, so the stamp is only required to lie
            // between this time and the one read afterwards.
            const vekString before = GetCompactDateTime(3);
            if (c.failed)
                name.MakeFailedArchiveName();
            else
                name.MakeArchiveName();
            const vekString after = GetCompactDateTime(3);

            const vekString full = name.GetFullName();
            const int start = static_cast<int>(std::strlen(c.expectedStart));
            const int end = static_cast<int>(std::strlen(c.expectedEnd));
            // If the name is shorter than the expected start, this reads from its beginning, so
            // that a wrong result does not lead past the end of the text.
            const vekString stamp(full.GetString() + (full.Length() >= start ? start : 0), 14);
            // The length is tested first, so the later parts look only inside the text. For
            // "/data/cal" the start has 22 characters and the end none, which makes 22 + 14 + 0 =
            // 36.
            const bool shaped = full.Length() == start + 14 + end && full.Find(c.expectedStart) == 0 &&
                                vekString(full.GetString() + start + 14).CompareWithCase(c.expectedEnd);
            // Digit strings of equal length sort as text in the same order as the numbers they
            // show, so strcmp can compare the times.
            const bool timed = std::strcmp(stamp.GetString(), before.GetString()) >= 0 &&
                               std::strcmp(stamp.GetString(), after.GetString()) <= 0;
            Assert(check++, shaped && timed && name.GetPath().CompareWithCase(c.expectedPath),
                   vekString(c.name) + " should be archived as " + c.expectedStart + "<14 digits>" + c.expectedEnd +
                       ", not " + full);
        }

        vekCalibrationFileName inFolder("/data/probes", "head.prb");
        // Copied before MakeArchiveName, which changes the object in place; the copy must keep the
        // old folder and name.
        const vekCalibrationFileName copy(inFolder);
        inFolder.MakeArchiveName();
        Assert(100, copy.GetFullName().CompareWithCase("/data/probes/head.prb") &&
                        inFolder.GetPath().CompareWithCase("/data/probes/PRB_Archive") && SameText(inFolder.GetSuffix(), "prb"),
               "A name made from a folder should archive below that folder; its copy should stay as it was");
        // Compares addresses: the object must answer the very class record of vekFileName and not
        // one of its own.
        Assert(101, inFolder.GetClassInfo() == &vekFileName::s_classInfo,
               "A calibration file name should be saved and registered as a file name");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCalibrationFileNameUTest);
