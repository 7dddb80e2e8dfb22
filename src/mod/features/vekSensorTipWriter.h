#pragma once
// Puts sensor tips out through a saver: a named section holding one "Tip" section per tip
// with its name, length, tip radius, connector flag, RGB colour and "VPoint".
class vekDataSaver;
class vekSensorTip;
class vekSensorTipCO;

class vekSensorTipWriter
{
public:
    vekSensorTipWriter() = default;
    // The saver is the caller's; nothing is written without one.
    void SetSaver(vekDataSaver* saver) { m_saver = saver; }
    void WriteTips(const char* sectionName, const vekSensorTipCO& tips);
    void WriteTip(const vekSensorTip& tip);

private:
    vekDataSaver* m_saver = nullptr;
};
