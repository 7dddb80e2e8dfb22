/*
 * Stores thermal values and switches for others to read; it does no compensation itself. Setters
 * take values unchecked, and no field influences another.
 */
#pragma once
// Temperatures of the machine, the part and the three axes, the thermal datum and the
// two compensation switches. All 0 or false after construction.

class vekTemperatureInfo
{
public:
    // A fresh object reads 0 for every temperature, which cannot be told apart from a measured 0.
    vekTemperatureInfo() = default;
    vekTemperatureInfo(const vekTemperatureInfo&) = default;
    vekTemperatureInfo& operator=(const vekTemperatureInfo&) = default;
    // Being virtual, it lets a derived object be deleted through a pointer to this class.
    virtual ~vekTemperatureInfo();

    double GetThermalDatumX() const { return m_thermalDatumX; }
    void SetThermalDatumX(double value) { m_thermalDatumX = value; }
    double GetThermalDatumY() const { return m_thermalDatumY; }
    void SetThermalDatumY(double value) { m_thermalDatumY = value; }
    double GetThermalDatumZ() const { return m_thermalDatumZ; }
    void SetThermalDatumZ(double value) { m_thermalDatumZ = value; }
    bool GetPartThermalComp() const { return m_partThermalComp; }
    void SetPartThermalComp(bool on) { m_partThermalComp = on; }
    bool GetMachineThermalComp() const { return m_machineThermalComp; }
    void SetMachineThermalComp(bool on) { m_machineThermalComp = on; }
    double GetMachineTemp() const { return m_machineTemp; }
    void SetMachineTemp(double value) { m_machineTemp = value; }
    double GetPartTemp() const { return m_partTemp; }
    void SetPartTemp(double value) { m_partTemp = value; }
    double GetXTemp() const { return m_xTemp; }
    void SetXTemp(double value) { m_xTemp = value; }
    double GetYTemp() const { return m_yTemp; }
    void SetYTemp(double value) { m_yTemp = value; }
    double GetZTemp() const { return m_zTemp; }
    void SetZTemp(double value) { m_zTemp = value; }

private:
    // The datum is kept as three separate coordinates, so a caller that moves it must set all
    // three.
    double m_thermalDatumX = 0.0;
    double m_thermalDatumY = 0.0;
    double m_thermalDatumZ = 0.0;
    // Turning a switch on or off leaves the stored temperatures and the datum untouched.
    bool m_partThermalComp = false;
    bool m_machineThermalComp = false;
    double m_machineTemp = 0.0;
    double m_partTemp = 0.0;
    double m_xTemp = 0.0;
    double m_yTemp = 0.0;
    double m_zTemp = 0.0;
};
