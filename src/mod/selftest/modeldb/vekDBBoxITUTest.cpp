// The iterator over measured boxes: from before the first box, every box once in index
// order, and no step after the last.

#include "vekDBBox.h"
#include "vekDBBoxCO.h"
#include "vekDBBoxIT.h"
#include "vekUTest.h"

#include <memory>

class vekDBBoxITUTest : public vekUTest
{
public:
    bool Run() override
    {
        auto boxes = std::make_unique<vekDBBoxCO>();
        for (int i = 0; i < 10; ++i)
        {
            // The unique_ptr owns the box until release hands the raw pointer to Add.
            std::unique_ptr<vekDBBox> box = std::make_unique<vekDBBox>("Test DBBox", nullptr);
            // Heights run 0, 5, 10 up to 45, so the height identifies the box: at step 3 it must
            // be 15.
            box->SetHeight(5.0 * i);
            box->SetWidth(0.0);
            boxes->Add(box.release());
        }
        auto iterator = std::make_unique<vekDBBoxIT>(boxes.get(), 2);
        int steps = 0;
        while (iterator->Next())
        {
            const vekDBBox* box = iterator->GetCurrent();
            vekString message;
            message.Format("Iterator Failed at step %d", steps);
            // Check numbers follow the steps, 1 to 10 for the ten boxes, which is why the fixed
            // checks below start at 11.
            Assert(steps + 1, box != nullptr && box->GetHeight() == 5.0 * steps && iterator->GetIndex() == steps,
                   message);
            ++steps;
        }
        Assert(11, boxes->GetCount() == steps, "Iterator hasn't found correct number of entries in container");
        Assert(12, !iterator->Next() && iterator->GetCurrent() == nullptr,
               "After the last box Next should stay false and give no box");
        vekDBBoxIT none(nullptr);
        Assert(13, !none.Next() && none.GetCurrent() == nullptr, "An iterator without collection should give nothing");
        // The iterator was built on the raw pointer of the collection, so it goes first.
        iterator.reset();
        boxes.reset();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDBBoxITUTest);
