#pragma once
// An angle held in degrees and radians at once, with lazily computed sine, cosine and
// tangent. Angles are never normalised: 180 + 180 gives 360 degrees.

class vekAngle
{
public:
    // 0, with the caches filled: sine 0, cosine 1, tangent 0.
    vekAngle();
    // unitFlag 1: value in radians; 0: in degrees.
    vekAngle(int unitFlag, double value);
    vekAngle(const vekAngle& other) = default;
    virtual ~vekAngle() = default;
    // Copies both values, the three caches and the tangent flag.
    vekAngle& operator=(const vekAngle& other) = default;

    // Sets both values from the one given (unitFlag 1 radians, 0 degrees); empties the caches.
    void Set(int unitFlag, double value);
    void SetDegrees(double degrees) { Set(0, degrees); }
    void SetRadians(double radians) { Set(1, radians); }
    double GetDegrees() const { return m_degrees; }
    double GetRadians() const { return m_radians; }

    double Sin();
    double Cos();
    // 1e9 (whatever the sign of the sine) while the cosine lies within 1e-9 of 0; that
    // value is cached but not marked valid, so the next call computes again.
    double Tan();

    // Radians within 1e-9.
    bool operator==(const vekAngle& other) const;
    bool operator!=(const vekAngle& other) const { return !(*this == other); }
    // Exact comparisons of the radians.
    bool operator<(const vekAngle& other) const { return m_radians < other.m_radians; }
    bool operator>(const vekAngle& other) const { return m_radians > other.m_radians; }
    bool operator<=(const vekAngle& other) const { return m_radians <= other.m_radians; }
    bool operator>=(const vekAngle& other) const { return m_radians >= other.m_radians; }

    // New angles built from a value, so with empty caches.
    vekAngle operator+(const vekAngle& other) const { return vekAngle(1, m_radians + other.m_radians); }
    vekAngle operator-(const vekAngle& other) const { return vekAngle(1, m_radians - other.m_radians); }
    vekAngle operator*(double factor) const { return vekAngle(1, m_radians * factor); }
    vekAngle operator/(double divisor) const { return vekAngle(1, m_radians / divisor); }
    vekAngle operator-() const { return vekAngle(0, -m_degrees); }
    vekAngle Abs() const;
    // The ratio of the radians (no check for a zero divisor).
    double operator/(const vekAngle& other) const { return m_radians / other.m_radians; }

private:
    friend class vekAngleUTest;

    double m_degrees;
    double m_radians;
    double m_sine;      // CACHE_EMPTY until computed
    double m_cosine;
    double m_tangent;
    bool m_tangentValid;

    static constexpr double CACHE_EMPTY = -100.0;
    // A cache below this holds no value.
    static constexpr double CACHE_LIMIT = -2.0;
};
