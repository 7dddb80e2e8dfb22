// A file attached to an e-mail: read whole and kept as Base64 that decodes to the file's
// bytes; a missing file fails with an error report and leaves name and content empty; an
// empty file is attached with an empty content and no report.

#include "vekBase64.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileName.h"
#include "vekSMTPAttachment.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

// Attaches a sample file, a missing file and an empty file, and compares name, encoded content and
// error report after each. The error manager is shared by all these steps, so the order of
// clearing and reading its messages matters. The content is checked against a separate read of the
// same file, in both directions: encoding the bytes and decoding the attachment.
class vekSMTPAttachmentUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Reports left by code that ran earlier would make the "no errors" checks below fail.
        vekErrorMGR::ClearErrors();
        const vekUTestDataFilename file(this, "vekEmailUTest.txt");
        {
            vekSMTPAttachment attachment;
            Assert(1, attachment.GetEncoded().IsEmpty(), "File should not be encoded");
            Assert(2, attachment.Attach(file), "Failed to add attachment");
            AssertText(3, attachment.GetFileName(), vekFileName(file).GetFullName().GetString(), "File name not set correctly");
            Assert(4, !attachment.GetEncoded().IsEmpty(), "File should be encoded after attaching");
            AssertText(5, vekErrorMGR::GetErrorMessages(), "", "Should be no errors");
        }
        vekSMTPAttachment attachment;
        Assert(6, attachment.GetEncoded().IsEmpty(), "File should not be encoded");
        Assert(7, attachment.Attach(file), "Failed to add attachment");
        AssertText(8, attachment.GetFileName(), vekFileName(file).GetFullName().GetString(), "File name not set correctly");
        AssertText(9, vekErrorMGR::GetErrorMessages(), "", "Should be no errors");
        const vekString encoded = attachment.GetEncoded();
        const vekString decoded = vekBase64::Decode(encoded);
        Assert(10, !encoded.IsEmpty(), "File should be encoded after attaching");
        Assert(11, !decoded.IsEmpty(), "Failed to decode string");
        // Number of the last check before the missing-file part. It becomes 15 if the sample could
        // be opened, so the later checks start at 16, otherwise at 13.
        int m = 12;
        vekFile reader(file.GetString(), 'r');
        if (reader.IsOpen()) {
            vekString contents;
            Assert(12, reader.ReadAll(contents) > 0, "No contents read");
            Assert(13, !contents.IsEmpty(), "File contents empty");
            AssertText(14, vekBase64::Encode(contents), encoded.GetString(), "Encoded strings not same");
            // The length is passed along, so the comparison covers the whole file content.
            AssertBytes(15, decoded, contents.GetString(), contents.Length(),
                        "Encoding failed somehow, contents not the same");
            m = 15;
        }

        const vekUTestDataFilename missing(this, "InvalidFileName.abc");
        vekSMTPAttachment invalid;
        Assert(m + 1, !invalid.Attach(missing), "Failed to add attachment");
        AssertText(m + 2, invalid.GetFileName(), "", "File name not set correctly");
        AssertText(m + 3, invalid.GetEncoded(), "", "File should not be encoded");
        // The whole report is compared, so the successful attachments before must have added
        // nothing to it.
        AssertText(m + 4, vekErrorMGR::GetErrorMessages(), "Attachment file has not been found",
                   "Expected error mgr to contain error");

        // Removes the report expected from the missing file, or the last check would find it
        // again.
        vekErrorMGR::ClearErrors();
        const vekTmpUTestFile blank(this, "BlankFileContents.txt");
        // The file has to exist with no bytes in it. If it were not created, this would be the
        // missing-file case again.
        Assert(m + 5, blank.WriteText(""), "Could not create the empty file");
        vekSMTPAttachment empty;
        Assert(m + 5, empty.Attach(blank), "Failed to add attachment");
        AssertText(m + 6, empty.GetFileName(), vekFileName(blank).GetFullName().GetString(), "File name not set correctly");
        AssertText(m + 7, empty.GetEncoded(), "", "File should not be encoded");
        AssertText(m + 9, vekBase64::Decode(empty.GetEncoded()), "", "String should be empty");
        AssertText(m + 10, vekErrorMGR::GetErrorMessages(), "", "Should be no errors");
        // Leaves the shared error list empty for whatever runs next.
        vekErrorMGR::ClearErrors();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSMTPAttachmentUTest);
