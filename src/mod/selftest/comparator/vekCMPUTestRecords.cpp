/*
 * Derives every value of a calibration record from one index, so that a test can build the
 * expected record again.
 */
#include "vekCMPUTestRecords.h"

#include "vekCMPCalibRecord.h"

void vekCMPUTestRecords::Fill(int index, vekCMPCalibRecord& record)
{
    vekString text;
    text.Format("label%d", index);
    record.SetLabel(text);
    text.Format("type%d", index);
    record.SetType(text);
    // Empties the points first, so that a record filled a second time still holds one point, not
    // two.
    record.GetPoints().Reset();
    const vekCoordinate point(index, index, index);
    record.GetPoints().AddCopy(vekMeasuredPoint(point, point, index));
}
