#pragma once
// Two view values of a render database (-45 and 15 to begin with); nothing reads them yet.

class vekViewDetails
{
public:
    vekViewDetails() = default;
    virtual ~vekViewDetails();

    double GetFirst() const { return m_first; }
    void SetFirst(double value) { m_first = value; }
    double GetSecond() const { return m_second; }
    void SetSecond(double value) { m_second = value; }

private:
    double m_first = -45.0;
    double m_second = 15.0;
};
