// Error values, their shared details, the records of the error handler and the
// process-wide error manager.

#include "vekError.h"
#include "vekErrorHandler.h"
#include "vekErrorInfo.h"
#include "vekErrorMGR.h"
#include "vekErrorRep.h"
#include "vekPathUtils.h"
#include "vekUTest.h"

namespace
{
// A detail object that tells when it is deleted.
class CountedRep : public vekErrorRep
{
public:
    // The object only borrows the flag. The bool must live longer than the last reference to the
    // detail, because the destructor writes to it.
    explicit CountedRep(bool* deleted) : m_deleted(deleted) {}
    ~CountedRep() override { *m_deleted = true; }
    vekString GetDescription() const override { return "counted"; }

private:
    bool* m_deleted;
};
} // namespace

// The groups start with the plain error value, its code, hint and extended code, go on to the
// reference-counted detail that copies share, and end with the records that the process-wide
// manager collects and formats. Only the last group works on state that outlives it, so it clears
// the records before it starts.
class vekErrorUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCodes();
        TestHints();
        TestDetails();
        TestEquality();
        TestFormat();
        TestManager();
        return HasPassed();
    }

private:
    void TestCodes()
    {
        vekError none;
        Assert(1, none.IsOk() && !none.IsError() && none.GetCode() == VEK_NO_ERROR && none.GetExtErrorCode() == 0,
               "A default error should be no error with extended code 0");
        vekError two(2);
        Assert(2, two.IsError() && !two.IsOk() && two == 2 && two != 3, "An error made with code 2 should be an error");
        vekError error(VEK_ERROR_BUSY, "busy now");
        error.SetExtErrorCode(7);
        // Assigning a bare code goes through its own operator: hint and extended code of the old
        // error stay. To get a fresh error, a new vekError has to be assigned instead.
        error = VEK_ERROR_RANGE;
        Assert(3, error.GetCode() == 2 && SameText(error.GetHint(), "busy now") && error.GetExtErrorCode() == 7,
               "Assigning a code should change the code only");
        error.SetExtErrorCode(VEK_ERROR_BUSY);
        Assert(4, error.GetExtErrorCode() == 3, "The extended code should read back as set");
    }

    void TestHints()
    {
        vekError error(VEK_ERROR_RANGE, "Value 12 too big");
        Assert(10, error.HasHint() && SameText(error.GetHint(), "Value 12 too big") && !vekError().HasHint(),
               "An error built with a hint should hold it unchanged");
        error.SetExtErrorCode(5);
        const vekError copy(error);
        Assert(11, copy.IsError() && SameText(copy.GetHint(), "Value 12 too big") && copy.GetExtErrorCode() == 5,
               "A copy should have the code, hint and extended code of the original");

        vekError target(1);
        // Source and target get different extended codes, 5 and 9, so the next two checks can tell
        // Assign, which leaves the 9, from copy assignment, which brings the 5.
        target.SetExtErrorCode(9);
        target.Assign(error);
        Assert(12, target.GetCode() == 2 && SameText(target.GetHint(), "Value 12 too big") && target.GetExtErrorCode() == 9,
               "Assign should copy code and hint and leave the extended code");
        target = error;
        Assert(13, target.GetExtErrorCode() == 5, "Copy assignment should copy the extended code too");
    }

    void TestDetails()
    {
        bool deleted = false;
        CountedRep* rep = new CountedRep(&deleted);
        // A new detail starts with no references, so this makes the count 1. Without it the detail
        // would be deleted as soon as the last error let go, and the later reads of its count
        // would touch freed memory.
        rep->AddRef(); // the test's own reference
        {
            vekError error(VEK_ERROR_RANGE);
            Assert(20, !error.HasErrorRep() && error.GetErrorRep() == nullptr, "A new error should have no detail");
            error.SetErrorRep(rep);
            // One reference belongs to the test and one to the error, which makes 2.
            Assert(21, error.HasErrorRep() && error.GetErrorRep() == rep && rep->GetRefCount() == 2,
                   "SetErrorRep should hold the detail with one reference");
            // Setting the same detail again must neither add a second reference nor lose the
            // first, so the count has to stay at 2.
            error.SetErrorRep(rep);
            Assert(22, !deleted && rep->GetRefCount() == 2, "Setting the held detail again should keep one reference");
            {
                vekError copy(error);
                vekError assigned;
                assigned = error;
                // The test, error, copy and assigned hold one reference each, which makes 4. The
                // end of the block takes the last two away again.
                Assert(23, copy.GetErrorRep() == rep && assigned.GetErrorRep() == rep && rep->GetRefCount() == 4,
                       "Copies should share the detail, each with a reference");
            }
            Assert(24, rep->GetRefCount() == 2, "Destroying copies should release their references");
            // Assigning a code keeps the detail, while SetCode below releases it. The two ways of
            // changing the code are therefore not interchangeable.
            error = 3;
            Assert(25, error.GetErrorRep() == rep, "Assigning a code should keep the detail");
            error.ReleaseErrorRep();
            Assert(26, !error.HasErrorRep() && rep->GetRefCount() == 1, "ReleaseErrorRep should drop one reference");
            error.SetErrorRep(rep);
            error.SetCode(4);
            Assert(27, !error.HasErrorRep() && rep->GetRefCount() == 1, "SetCode should release the detail");
            error.SetErrorRep(rep);
            const auto& selfRef = error; // assigned to itself through a reference
            // Copy assignment has to replace one detail by another. With the same object on both
            // sides, releasing the old detail first and then copying from the source would find it
            // already gone.
            error = selfRef;
            Assert(28, error.GetErrorRep() == rep && rep->GetRefCount() == 2, "Assigning an error to itself should keep its detail");
        }
        Assert(29, !deleted && rep->GetRefCount() == 1, "Destroying the error should release its reference");
        {
            // The constructor can take a detail directly. The count goes to 2 inside the block and
            // must be back at 1 after it.
            const vekError temporary(1, rep);
        }
        Assert(30, !deleted, "A detail still referenced elsewhere should live");
        // This gives up the test's own reference, the last one, so the detail deletes itself and
        // rep must not be used afterwards.
        rep->Release();
        Assert(31, deleted, "The last release should delete the detail");
    }

    void TestEquality()
    {
        vekError a;
        vekError b;
        Assert(40, a.IsEqual(b), "Two default errors should be equal");
        b.SetExtErrorCode(3);
        Assert(41, !a.IsEqual(b), "Errors with different extended codes should differ");
        // The flag outlives both errors that share the detail; the last one deletes it.
        bool deleted = false;
        {
            vekError c(2, "Out Of Range");
            vekError d(2, "out of range");
            Assert(42, c.IsEqual(d), "Hints should compare ignoring case");
            // Here the test keeps no reference of its own. The detail belongs to the errors alone:
            // d holds the first reference, c later the second, and the end of the block releases
            // both.
            CountedRep* rep = new CountedRep(&deleted);
            d.SetErrorRep(rep);
            // Both errors still have code 2 and matching hints, so the detail that only d holds is
            // what makes them differ.
            Assert(43, !c.IsEqual(d), "Errors with different details should differ");
            c.SetErrorRep(rep);
            Assert(44, c.IsEqual(d), "Errors sharing a detail should be equal");
        }
        Assert(46, deleted, "The shared detail should be deleted with the last error holding it");
        vekError e(2, "other");
        Assert(45, !vekError(2, "x").IsEqual(e) && !vekError(1).IsEqual(vekError(2)), "Different hints or codes should differ");
    }

    void TestFormat()
    {
        struct Case
        {
            const char* file;
            int line;
            int column;
            int severity;
            const char* expected;
        };
        const Case cases[] = {
            {"", -1, -1, 4, "msg"},
            {"/data/a.xml", 3, 18, 3, "File [/data/a.xml] Line 3 Column 18\r\n\r\nA fatal error occured: msg"},
            {"", -1, 5, 1, "Column 5\r\n\r\nA warning occurred: msg"},
            {"", 7, -1, 2, "Line 7 \r\n\r\nA recoverable error occurred: msg"},
            {"f.txt", -1, -1, 0, "File [f.txt] \r\n\r\nmsg"},
            {"", -1, -1, 9, "msg"},
        };
        for (const Case& c : cases)
        {
            vekErrorInfo info;
            info.Set("msg", c.file, c.line, c.column, c.severity);
            vekString message;
            message.Format("A record (%s, %d, %d, %d) should format as the expected text, not [%s]", c.file, c.line,
                           c.column, c.severity, info.Format().GetString());
            Assert(50, SameText(info.Format(), c.expected) && info.Format().CompareWithCase(c.expected), message);
        }

        vekErrorInfo info;
        info.Set("first", "file", 1, 2, 3);
        // A record that held a position must not keep it for a new message, so SetText puts the
        // fields back to their defaults: no file, -1 for line and column, and severity 4.
        info.SetText("second");
        Assert(51, SameText(info.GetMessage(), "second") && info.GetFileName().IsEmpty() && info.GetLine() == -1 &&
                       info.GetColumn() == -1 && info.GetSeverity() == 4,
               "SetText should reset file, line, column and severity");
        vekErrorInfo other;
        other.Set("third", "f", 8, 9, 1);
        info.Copy(&other);
        info.Copy(nullptr);
        Assert(52, SameText(info.GetMessage(), "third") && info.GetLine() == 8 && info.GetSeverity() == 1,
               "Copy should take the other record; a null source should change nothing");
    }

    void TestManager()
    {
        // The records belong to the whole process, so others may have been added before this test
        // runs. The checks on empty texts and on counts need a clean start.
        vekErrorMGR::ClearErrors();
        Assert(60, vekErrorMGR::GetLastErrorText().IsEmpty() && vekErrorMGR::GetErrorMessages().IsEmpty(),
               "Without records both texts should be empty");
        vekErrorMGR::Add("x");
        AssertText(61, vekErrorMGR::GetLastErrorText(), "x", "After adding x the last text should be x");

        vekErrorMGR::Report("bad", "", -1, -1, 4);
        const vekString expectedStart = "File [" + GetCurrentDirectory(1) + "]";
        // Find answers the position of the match, so 0 means that the text begins with the folder.
        // What follows the closing bracket is not checked here.
        Assert(62, vekErrorMGR::GetLastErrorText().Find(expectedStart) == 0,
               "A report without a file should name the current folder with a closing separator");
        vekErrorMGR::Report("bad", "rel.txt", 2, -1, 1);
        // The folder already ends with a separator, so the file name can be appended directly.
        // Severity 1 adds the warning sentence, and the blank after the line number stays although
        // no column follows.
        AssertText(63, vekErrorMGR::GetLastErrorText(), "File [" + GetCurrentDirectory(1) + "rel.txt] Line 2 \r\n\r\nA warning occurred: bad",
               "A relative file name should be put behind the current folder");
        vekErrorMGR::Report("bad", "/abs/a.txt", -1, -1, 4);
        AssertText(64, vekErrorMGR::GetLastErrorText(), "File [/abs/a.txt] \r\n\r\nbad", "An absolute file name should stay as it is");

        vekErrorMGR::ClearErrors();
        vekErrorMGR::Add("one\n");
        // This record has a file, line and column, yet the joined text must contain only its
        // message, unlike GetLastErrorText, which gives the formatted record.
        vekErrorMGR::Report("two\r", "/f", 3, 4, 3);
        vekErrorMGR::Add("three\n\rfour");
        // A lone line feed, a lone carriage return and the reversed pair in "three\n\rfour" each
        // become one carriage return and line feed. The pair must count as a single line end, or
        // an empty line would appear before "four".
        Assert(65, vekErrorMGR::GetErrorMessages().CompareWithCase("one\r\ntwo\r\nthree\r\nfour"),
               "All messages should be joined with their line ends made carriage return and line feed");

        // The list has no upper limit and keeps its order.
        vekErrorMGR::ClearErrors();
        // Each message is its own index in decimal, so the first and last record, "0" and "4999",
        // show that nothing was dropped at either end.
        for (int i = 0; i < 5000; ++i)
            vekErrorMGR::Add(vekString(i));
        // This reference is used again after ClearErrors below. The handler must therefore empty
        // its list in place and not replace it by a new one.
        const vekErrorInfoCO& errors = vekErrorMGR::GetHandler()->GetErrors();
        Assert(66, errors.GetCount() == 5000 && SameText(errors.GetAt(0).GetMessage(), "0") && SameText(errors.GetAt(4999).GetMessage(), "4999") &&
                       SameText(vekErrorMGR::GetLastErrorText(), "4999"),
               "Five thousand records should all be kept in order");
        // Index 5000 is the first one past the end. The empty record read there and at -1 has the
        // default line -1.
        Assert(67, errors.GetAt(5000).GetMessage().IsEmpty() && errors.GetAt(-1).GetLine() == -1,
               "A record index outside the list should read an empty record");

        vekErrorMGR::ClearErrors();
        Assert(68, vekErrorMGR::GetLastErrorText().IsEmpty() && vekErrorMGR::GetErrorMessages().IsEmpty() && errors.GetCount() == 0,
               "After ClearErrors both texts should be empty");
        // Asking twice must give the same object, since records added through the manager are read
        // back through its handler.
        Assert(69, vekErrorMGR::GetHandler() == vekErrorMGR::GetHandler() && vekErrorMGR::GetHandler() != nullptr,
               "There should be one process-wide handler");
    }
};

VEK_REGISTER_UTEST(vekErrorUTest);
