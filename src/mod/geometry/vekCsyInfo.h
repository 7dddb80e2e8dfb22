#pragma once
// A plain summary of a coordinate system: its name, translation and three angles.

#include "vekCoordinate.h"
#include "vekString.h"

class vekCsyInfo
{
public:
    vekCsyInfo();
    virtual ~vekCsyInfo();

    void SetName(const vekString& name) { m_name = name; }
    const vekString& GetName() const { return m_name; }
    // Callers write the translation through this reference.
    vekCoordinate& GetTranslation() { return m_translation; }
    const vekCoordinate& GetTranslation() const { return m_translation; }
    void SetTheta(double theta) { m_theta = theta; }
    double GetTheta() const { return m_theta; }
    void SetPsi(double psi) { m_psi = psi; }
    double GetPsi() const { return m_psi; }
    void SetPhi(double phi) { m_phi = phi; }
    double GetPhi() const { return m_phi; }

private:
    vekString m_name;
    vekCoordinate m_translation;
    double m_theta = 0.0;
    double m_psi = 0.0;
    double m_phi = 0.0;
};
