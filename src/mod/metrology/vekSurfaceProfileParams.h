/*
 * Carries the numbers of one scan section from the request to the conversion into a profile
 * section. It is a plain value: the fields are independent, setters neither check nor adjust
 * anything, and copies share nothing. The two alignment vectors are what the converter picks the
 * head orientation from.
 */
#pragma once
// One requested section of a surface-profile scan as the I++ request gives it: band,
// speeds, position, surface vector, tag and the two alignment vectors. The record stores
// whatever it is given; the parser checks the values.

#include <cstdint>

class vekSurfaceProfileParams
{
public:
    // All zero.
    vekSurfaceProfileParams() = default;
    // Member by member copying is enough, since the fields are all plain numbers.
    vekSurfaceProfileParams(const vekSurfaceProfileParams&) = default;
    vekSurfaceProfileParams& operator=(const vekSurfaceProfileParams&) = default;
    // All zero.
    void Clear() { *this = vekSurfaceProfileParams(); }

    double GetHeight() const { return m_height; }
    void SetHeight(double value) { m_height = value; }
    double GetWidth() const { return m_width; }
    void SetWidth(double value) { m_width = value; }
    double GetSpeed() const { return m_speed; }
    void SetSpeed(double value) { m_speed = value; }
    double GetStepW() const { return m_stepW; }
    void SetStepW(double value) { m_stepW = value; }
    double GetAccel() const { return m_accel; }
    void SetAccel(double value) { m_accel = value; }
    double GetX() const { return m_x; }
    void SetX(double value) { m_x = value; }
    double GetY() const { return m_y; }
    void SetY(double value) { m_y = value; }
    double GetZ() const { return m_z; }
    void SetZ(double value) { m_z = value; }
    double GetI() const { return m_i; }
    void SetI(double value) { m_i = value; }
    double GetJ() const { return m_j; }
    void SetJ(double value) { m_j = value; }
    double GetK() const { return m_k; }
    void SetK(double value) { m_k = value; }
    int GetTag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    double GetPrimaryI() const { return m_primaryI; }
    void SetPrimaryI(double value) { m_primaryI = value; }
    double GetPrimaryJ() const { return m_primaryJ; }
    void SetPrimaryJ(double value) { m_primaryJ = value; }
    double GetPrimaryK() const { return m_primaryK; }
    void SetPrimaryK(double value) { m_primaryK = value; }
    double GetSecondaryI() const { return m_secondaryI; }
    void SetSecondaryI(double value) { m_secondaryI = value; }
    double GetSecondaryJ() const { return m_secondaryJ; }
    void SetSecondaryJ(double value) { m_secondaryJ = value; }
    double GetSecondaryK() const { return m_secondaryK; }
    void SetSecondaryK(double value) { m_secondaryK = value; }

private:
    // These initialisers define the cleared state too, because Clear assigns a default record; a
    // new field needs one to be reset.
    double m_height = 0.0;
    double m_width = 0.0;
    double m_speed = 0.0;
    // A record left at 0 here is refused by the converter's ConvertOne, which wants a positive
    // step width.
    double m_stepW = 0.0;
    double m_accel = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    // The initial 0, 0, 0 is no direction, and a vector set later is not scaled to length 1.
    double m_i = 0.0;
    double m_j = 0.0;
    double m_k = 0.0;
    int32_t m_tag = 0;
    // The alignment vectors also start without a direction and have to be set before an
    // orientation can be derived from them.
    double m_primaryI = 0.0;
    double m_primaryJ = 0.0;
    double m_primaryK = 0.0;
    double m_secondaryI = 0.0;
    double m_secondaryJ = 0.0;
    double m_secondaryK = 0.0;
};
