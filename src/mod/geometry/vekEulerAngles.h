#pragma once
// Three Euler angles (radians) and their axis order, packed as the order code
// 8 * first axis (0 X, 1 Y, 2 Z) + 4 * odd parity + 2 * repeated first axis + rotating frame,
// the encoding of Ken Shoemake's Euler-angle conversion. The default is the static order
// "XYZ" (code 0) with all angles 0.

class vekString;

class vekEulerAngles
{
public:
    vekEulerAngles() = default;
    // The angles, then SetOrder (order); an order that is not understood leaves code 0.
    vekEulerAngles(double first, double second, double third, const vekString& order);

    // Reads the order from its first three letters (X, Y, Z in any case, a valid sequence:
    // no letter repeated next to itself) and the frame from a fourth letter "R"/"r"
    // (rotating; anything else or none is static). False, with the previous order kept,
    // for any other text.
    bool SetOrder(const vekString& order);
    // The parts of the order code: axis indexes i, j, k, parity (4 odd or 0), repetition
    // (2 or 0) and frame (1 rotating or 0).
    void GetOrderParts(int& i, int& j, int& k, int& parity, int& repetition, int& frame) const;
    // The code is one of the 24 orders (0 to 23).
    bool HasValidOrder() const { return m_order >= 0 && m_order < 24; }

    void GetAngles(double& first, double& second, double& third) const;
    void SetAngles(double first, double second, double third);
    double GetFirstAngle() const { return m_first; }
    double GetSecondAngle() const { return m_second; }
    double GetThirdAngle() const { return m_third; }
    void SetFirstAngle(double angle) { m_first = angle; }
    void SetSecondAngle(double angle) { m_second = angle; }
    void SetThirdAngle(double angle) { m_third = angle; }

    // The alternative form: negative first and third angles get 2pi added; first and
    // second angles above 2pi lose their whole turns.
    void NormaliseAngles();

private:
    double m_first = 0.0;
    double m_second = 0.0;
    double m_third = 0.0;
    int m_order = 0;
};
