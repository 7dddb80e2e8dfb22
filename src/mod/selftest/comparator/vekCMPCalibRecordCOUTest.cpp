// Calibration records in their collection: 100 records added from one refilled record come
// back as 100 different copies through all three accessors; removing the last record
// shrinks the collection and leaves the others; removing from the middle moves the later
// ones down; Reset empties it.

#include "vekCMPCalibRecordCO.h"
#include "vekCMPUTestRecords.h"
#include "vekUTest.h"

// Drives one collection through its whole life, so each stage relies on the count the stage before
// left behind: 100 records, then 50, 49 and none. The expected records are not stored; Fill
// rebuilds them from their index, which requires it to give equal contents for equal indexes.
class vekCMPCalibRecordCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCMPCalibRecordCO records;
        vekCMPCalibRecord record;
        bool counted = true;
        for (int i = 0; i < 100; ++i)
        {
            vekCMPUTestRecords::Fill(i, record);
            records.Add(record);
            counted = counted && records.GetCount() == i + 1;
        }
        Assert(1, counted, "Incorrect count after adding item");

        bool same = true;
        for (int j = 0; j < 100; ++j)
        {
            vekCMPUTestRecords::Fill(j, record);
            const vekCMPCalibRecordCO& readOnly = records;
            // Comparing addresses shows that GetAt and the operator reach the same stored element;
            // equal contents alone would also be met by two separate copies.
            same = same && record == records.GetAt(j) && record == records[j] && record == readOnly.GetAt(j) &&
                   &records.GetAt(j) == &records[j];
        }
        Assert(2, same, "Didn't get the record i added through every accessor");
        // Guards the loop above: if Fill ignored its index, all those comparisons would hold for
        // any order of records.
        vekCMPUTestRecords::Fill(1, record);
        Assert(3, !(record == records[0]), "Records filled for different indexes should differ");

        bool shrinking = true;
        // RemoveAt stands first in the condition so that it still runs after an earlier failure.
        // With k = 49 it removes index 50 and leaves 50 records.
        for (int k = 0; k < 50; ++k)
            shrinking = records.RemoveAt(99 - k) && records.GetCount() == 99 - k && shrinking;
        Assert(4, shrinking, "Incorrect count after removing item");
        bool kept = true;
        for (int l = 0; l < 50; ++l)
        {
            vekCMPUTestRecords::Fill(l, record);
            kept = kept && record == records[l];
        }
        Assert(5, kept, "Didn't [] operator the record i expected");

        Assert(6, records.RemoveAt(10) && records.GetCount() == 49, "Removing from the middle should shrink by one");
        vekCMPUTestRecords::Fill(11, record);
        Assert(7, record == records[10], "The record after a removed one should move down one place");
        // With 49 records left the valid indexes are 0 to 48, so 49 is the first one past the end.
        Assert(8, !records.RemoveAt(49) && !records.RemoveAt(-1), "Removing outside the collection should be refused");

        records.Reset();
        Assert(9, records.GetCount() == 0, "Expected 0 items");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPCalibRecordCOUTest);
