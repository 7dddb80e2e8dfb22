/*
 * Writes a collection as a named section with one nested section per tip. The saver is checked
 * before a section is opened, so begin and end calls stay paired.
 */
#include "vekSensorTipWriter.h"

#include "vekDataSaver.h"
#include "vekMathsXMLWriter.h"
#include "vekSensorTip.h"
#include "vekSensorTipCO.h"

void vekSensorTipWriter::WriteTips(const char* sectionName, const vekSensorTipCO& tips)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection(sectionName);
    for (int n = 0; n < tips.GetCount(); ++n)
        WriteTip(tips.GetAt(n));
    m_saver->EndSection();
}

void vekSensorTipWriter::WriteTip(const vekSensorTip& tip)
{
    if (m_saver == nullptr)
        return;
    m_saver->BeginSection("Tip");
    m_saver->WriteString("Name", tip.GetName());
    m_saver->WriteDouble("Length", tip.GetLength());
    m_saver->WriteDouble("TipRadius", tip.GetTipRadius());
    m_saver->WriteBool("Connector", tip.IsConnector());
    m_saver->WriteUnsigned("Color", tip.GetColour().GetColorRef());
    // The temporary writer uses the same saver, so the point lands inside the open "Tip" section.
    vekMathsXMLWriter(m_saver).WriteVPoint("VPoint", tip.GetVPoint());
    m_saver->EndSection();
}
