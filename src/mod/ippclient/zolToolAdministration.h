#pragma once
// The tool administration and calibration of a server interface: creating, deleting and
// renaming tools, calibrating one (and the sphere result the server answers), its offset
// and its alignment. Each operation sends
// through the interface that owns this, in a command group of its own, and answers as the
// interface's operation of the same name says.

#include <memory>

class vekCoordinate;
class vekString;
class vekVector;
class zolServerInterface;

class zolToolAdministration
{
public:
    // The owner sends the commands and must outlive this.
    explicit zolToolAdministration(zolServerInterface& owner);
    zolToolAdministration(const zolToolAdministration&) = delete;
    zolToolAdministration& operator=(const zolToolAdministration&) = delete;
    ~zolToolAdministration();

    // JQCreateTool / JQDeleteTool of the quoted name; true when no error is current afterwards.
    bool Create(const vekString& name);
    bool Delete(const vekString& name);
    // The found tool named name gets the new name. False when the server has no such tool.
    bool Rename(const vekString& name, const vekString& newName);
    // JQCalibrate, then the tool data is refreshed. Answers InError (true means failure).
    bool Calibrate(double d1, double d2, double d3, double d4, const vekVector& u, double d5, double d6, double d7,
                   double d8, const vekVector& w, double value);
    // A JQCalibrate result: stored; the radius is read again and the qualification asked.
    void OnSphereResult(const vekCoordinate& centre, double sphericity);
    void GetSphereResult(vekCoordinate& centre, double& sphericity) const;
    // The current tool's EOffset, read from the server (not through the cache); setting
    // sends it without waiting and leaves the cache as it is.
    void GetEOffset(vekCoordinate& offset);
    void SetEOffset(const vekCoordinate& offset);
    // AlignTool of the two vectors and two angles, without waiting.
    void Align(const vekVector& primary, const vekVector& secondary, double a, double b);
    // The alignment of the named tool (looked up with FindTool); answers the error number.
    int GetNamedAlignment(const vekString& name, vekVector& primary, vekVector& secondary);
    // From the alignment of "RefTool": out1 the normalised secondary x primary, out2 the
    // primary. False in error or when the secondary is no direction.
    bool GetRefToolAlignment(vekVector& out1, vekVector& out2);

private:
    zolServerInterface& m_owner;
    std::unique_ptr<vekCoordinate> m_sphereCentre;
    double m_sphericity = 0.0;
};
