#pragma once
// The settings of a best fit: tolerances, pass limit, fit type, the degrees of freedom and
// the limits of the translations and rotations. Degree-of-freedom bits are numbered from 1:
// 1 to 3 translation along X, Y, Z; 4 to 6 rotation about X, Y, Z (Euler order "XYZr",
// degrees); 7 the common surface offset.

#include "vekMask.h"
#include "vekString.h"

class vekCoordinateSystem;

class vekFittingParameters
{
public:
    static constexpr int DOF_X = 1;
    static constexpr int DOF_Y = 2;
    static constexpr int DOF_Z = 3;
    static constexpr int DOF_A = 4;
    static constexpr int DOF_B = 5;
    static constexpr int DOF_C = 6;
    static constexpr int DOF_OFFSET = 7;

    static constexpr int FIT_NOMINAL = 0;
    static constexpr int FIT_MMC = 1;
    static constexpr int FIT_LMC = 2;
    static constexpr int FIT_ZONE = 3;

    // Bits 1 to 3.
    static vekMask AllTranslations();
    // Bits 4 to 6.
    static vekMask AllRotations();
    // Bits 1 to 6 (the offset is not part of it).
    static vekMask FullFreedom();

    // Named "vekFittingParameters:Default"; fit tolerance 0.0001, convergence 1e-6, 100
    // passes, zone factor 0.1, full freedom, type "Nominal", thresholds 1e9 and 360 degrees,
    // tolerances -1e9/1e9 and -360/360, offset 0.
    vekFittingParameters();
    vekFittingParameters(const vekFittingParameters& other) = default;
    vekFittingParameters& operator=(const vekFittingParameters& other) = default;

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    double GetFitTolerance() const { return m_fitTolerance; }
    void SetFitTolerance(double tolerance) { m_fitTolerance = tolerance; }
    double GetConvergenceTolerance() const { return m_convergenceTolerance; }
    void SetConvergenceTolerance(double tolerance) { m_convergenceTolerance = tolerance; }
    int GetMaxIterations() const { return m_maxIterations; }
    void SetMaxIterations(int iterations) { m_maxIterations = iterations; }
    double GetZoneFactor() const { return m_zoneFactor; }
    // Clamped to [0, 1].
    void SetZoneFactor(double factor);
    int GetFitType() const { return m_fitType; }
    // Stored unchanged; a type outside 0 to 3 leaves the fitter without errors to fit.
    void SetFitType(int type) { m_fitType = type; }
    // "Nominal", "MMC", "LMC" or "ZONE"; "Unknown" for any other type.
    vekString GetFitTypeName() const;
    // The type whose name matches the text ignoring case; an unknown name changes nothing.
    // Answers whether it matched.
    bool SetFitTypeByName(const vekString& name);

    const vekMask& GetFreedom() const { return m_freedom; }
    // True when any bit of the mask is free.
    bool IsFree(const vekMask& mask) const { return m_freedom.HasAny(mask); }
    bool IsFreeBit(int bit) const { return m_freedom.IsSet(bit); }
    void Free(const vekMask& mask) { m_freedom |= mask; }
    void Fix(const vekMask& mask);

    // Index 0 to 2: the X, Y, Z threshold (a value within 1e-9 of 0 fixes the axis, any
    // other frees it); 3 to 5 the lower and 6 to 8 the upper tolerances (stored only).
    // Other indexes are ignored.
    void SetLinearLimit(int index, double value);
    // The limit at the index; 1e9 outside 0 to 8.
    double GetLinearLimit(int index) const;
    // The same for the rotations (degrees).
    void SetRotationalLimit(int index, double value);
    double GetRotationalLimit(int index) const;

    double GetOffsetValue() const { return m_offsetValue; }
    // Stores the value; frees the offset when it is not within 1e-9 of 0, fixes it otherwise.
    void SetOffsetValue(double value);

private:
    vekString m_name;
    double m_fitTolerance = 0.0001;
    double m_convergenceTolerance = 1e-6;
    int m_maxIterations = 100;
    double m_zoneFactor = 0.1;
    vekMask m_freedom;
    int m_fitType = FIT_NOMINAL;
    double m_linear[9];
    double m_rotational[9];
    double m_offsetValue = 0.0;

    void SetLimit(double* limits, int firstBit, int index, double value);
};

// Limits the system to what the parameters allow: a fixed translation or rotation becomes
// 0, a free one larger than its threshold becomes the threshold with its sign. The system
// is rebuilt from its origin and its "XYZr" angles.
void ApplyFitConstraints(const vekFittingParameters& parameters, vekCoordinateSystem& system);
