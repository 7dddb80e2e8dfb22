// A walk over calibration records: a forward pass and then a backward pass visit every
// record, and both accessors answer the record at the position.

#include "vekCMPCalibRecordIT.h"
#include "vekCMPUTestRecords.h"
#include "vekUTest.h"

// Fills a collection with 100 records rebuilt by index, then moves a single iterator across it and
// back. The walk starts before the first record, so a step comes before each read, and the
// backward pass starts from wherever the forward one stopped.
class vekCMPCalibRecordITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCMPCalibRecordCO records;
        vekCMPCalibRecord record;
        for (int i = 0; i < 100; ++i)
        {
            vekCMPUTestRecords::Fill(i, record);
            records.Add(record);
        }
        vekCMPCalibRecordIT walk(records);
        bool forward = true;
        for (int j = 0; j < 100; ++j)
        {
            vekCMPUTestRecords::Fill(j, record);
            walk.Next();
            // The null check comes before the dereference, so a step that finds no record fails
            // the check.
            forward = forward && walk.GetRecord() && *walk.GetRecord() == record && walk.GetConstRecord() == walk.GetRecord();
        }
        Assert(1, forward, "Should get back the i'th record on the forward pass");
        // This extra step moves the walk past record 99, which is why the first Prev below is
        // expected to land on 99 and not on 98.
        Assert(2, !walk.Next() && walk.GetRecord() == nullptr, "The forward pass should end after the last record");

        bool backward = true;
        for (int k = 0; k < 100; ++k)
        {
            vekCMPUTestRecords::Fill(99 - k, record);
            walk.Prev();
            backward = backward && walk.GetRecord() && *walk.GetRecord() == record &&
                       walk.GetConstRecord() == walk.GetRecord();
        }
        Assert(3, backward, "Should get back the i'th record on the backward pass, from the last");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPCalibRecordITUTest);
