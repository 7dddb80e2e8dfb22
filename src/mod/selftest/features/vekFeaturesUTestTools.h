#pragma once
// Shared by the feature tests: tolerant comparisons, independent geometry written out with
// plain arithmetic (so that a check never leans on the code it checks), a saved-and-loaded
// copy of a persistent object, and a recorder of conversion reports.

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataSaver.h"
#include "vekVector.h"

#include <cmath>
#include <memory>

namespace vekFeaturesUTestTools {

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double QUARTER_PI = 0.7853981633974483;
constexpr double TWO_PI = 6.283185307179586;
constexpr double TOLERANCE = 1e-9;

inline bool Near(double value, double expected, double tolerance = TOLERANCE)
{
    return std::fabs(value - expected) <= tolerance;
}

inline bool NearXYZ(const vekCoordinate& p, double x, double y, double z, double tolerance = TOLERANCE)
{
    return Near(p.GetX(), x, tolerance) && Near(p.GetY(), y, tolerance) && Near(p.GetZ(), z, tolerance);
}

inline bool NearIJK(const vekVector& v, double i, double j, double k, double tolerance = TOLERANCE)
{
    return Near(v.GetI(), i, tolerance) && Near(v.GetJ(), j, tolerance) && Near(v.GetK(), k, tolerance);
}

// Plain arithmetic on triples, independent of the geometry classes' own operations.
struct Triple
{
    double x, y, z;
};

inline Triple Of(const vekCoordinate& p)
{
    return {p.GetX(), p.GetY(), p.GetZ()};
}

inline Triple Of(const vekVector& v)
{
    return {v.GetI(), v.GetJ(), v.GetK()};
}

inline Triple Minus(const Triple& a, const Triple& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline double Dot(const Triple& a, const Triple& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Triple Cross(const Triple& a, const Triple& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(const Triple& a)
{
    return std::sqrt(Dot(a, a));
}

inline Triple Unit(const Triple& a)
{
    const double length = Length(a);
    return {a.x / length, a.y / length, a.z / length};
}

// Height of p along the unit axis from the base point, and its distance from the axis line.
inline void AxialAndRadial(const Triple& p, const Triple& base, const Triple& unitAxis, double& height,
                           double& radius)
{
    const Triple d = Minus(p, base);
    height = Dot(d, unitAxis);
    const Triple r = {d.x - unitAxis.x * height, d.y - unitAxis.y * height, d.z - unitAxis.z * height};
    radius = Length(r);
}

// "(x, y, z)" with enough digits to see a difference of 1e-9.
inline vekString Text(const vekCoordinate& p)
{
    vekString text;
    text.Format("(%.12g, %.12g, %.12g)", p.GetX(), p.GetY(), p.GetZ());
    return text;
}

inline vekString Text(const vekVector& v)
{
    vekString text;
    text.Format("(%.12g, %.12g, %.12g)", v.GetI(), v.GetJ(), v.GetK());
    return text;
}

// The object saved through a session saver and read back as a new object (null when it
// could not be read back); the caller owns it.
inline std::unique_ptr<vekClassBase> SavedAndLoaded(const vekClassBase& object)
{
    vekUTestDataSaver writer("vekXMLTree");
    {
        vekSessionSaver saver(&writer);
        saver.SaveObject(&object, "Saved");
    }
    vekUTestDataLoader reader(writer.GetRoot());
    vekSessionLoader loader(&reader);
    return std::unique_ptr<vekClassBase>(loader.LoadObject(0));
}

// Records the conversion reports made while it lives.
class CastReportRecorder
{
public:
    CastReportRecorder();
    ~CastReportRecorder();
    CastReportRecorder(const CastReportRecorder&) = delete;
    CastReportRecorder& operator=(const CastReportRecorder&) = delete;

    int GetCount() const;
    const vekString& GetLastFile() const;
    const vekString& GetLastMessage() const;
    int GetLastLine() const;
};

} // namespace vekFeaturesUTestTools
