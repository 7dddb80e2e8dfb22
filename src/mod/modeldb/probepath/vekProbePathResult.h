#pragma once
// The outcome of reading or executing a probe path: a status code with its text, the errors
// the XML layer reported, and the data of an executed path (the nominal points with
// vectors, the measured points, the tip radius, the point tolerances) from which measured
// data is built. Persistent as "vekProbePathResult".
// Reference counting: the creator holds the first reference (the count starts at 1); each
// AddRef needs one Release; the last Release deletes the result. A setter deletes the
// object it replaces (once; giving the held object again keeps it).

#include "vekClassBase.h"
#include "vekString.h"

class vekClassInfo;
class vekMeasuredDataCO;
class vekMeasuredPointCO;
class vekPPPtTols;
class vekPPTolsMGR;
class vekVPointCO;
struct vekMemberTableEntry;

class vekProbePathResult : public vekClassBase
{
public:
    enum Status
    {
        NoError = 0,
        XMLError = 1,
        NotFound = 2,
        NoConnection = 3,
        ConnectionLost = 4,
        MachineError = 5,
        UserTerminated = 6,
        UnknownCommand = 7
    };

    vekProbePathResult();
    // With status XMLError the XML layer's collected messages become the errors and are
    // cleared there.
    vekProbePathResult(int status, const char* name, const char* guid);
    vekProbePathResult(const vekProbePathResult&) = delete;
    vekProbePathResult& operator=(const vekProbePathResult&) = delete;
    ~vekProbePathResult() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    void AddRef() { ++m_refCount; }
    // Deletes the result when the last reference goes.
    void Release();
    int GetRefCount() const { return m_refCount; }

    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    // The translated errors when there are any, else the status's text.
    void GetText(vekString& text) const;
    static const char* GetStatusText(int status);
    const vekString& GetName() const { return m_name; }
    const vekString& GetGUID() const { return m_guid; }
    const vekString& GetErrors() const { return m_errors; }
    void SetErrors(const vekString& errors) { m_errors = errors; }

    // The nominal points with vectors of the executed path; the result owns them.
    void SetProbePath(vekVPointCO* nominals);
    vekVPointCO* GetProbePath() const { return m_probePath; }
    void SetMeasuredPoints(vekMeasuredPointCO* points);
    vekMeasuredPointCO* GetMeasuredPoints() const { return m_measuredPoints; }
    void SetVPoints(vekVPointCO* points);
    vekVPointCO* GetVPoints() const { return m_vpoints; }
    void SetTipRadius(double radius) { m_tipRadius = radius; }
    double GetTipRadius() const { return m_tipRadius; }

    // The first tolerances start the manager (from point 0 whatever start is); later ones
    // are added from start on.
    void AddTolerances(const vekPPPtTols& tolerances, int start);
    const vekPPTolsMGR* GetTolerances() const { return m_tolerances; }
    // Appends one surface point per measured point (or per contact point computed from the
    // VPoints), paired with the nominal point of the same index; pairs beyond the shorter
    // list are not made. Nothing without nominal points.
    void GetMeasuredData(vekMeasuredDataCO& data) const;

private:
    int m_refCount = 1;
    vekString m_name;
    vekString m_guid;
    vekString m_errors;
    int m_status = NoError;
    vekVPointCO* m_probePath = nullptr;
    vekMeasuredPointCO* m_measuredPoints = nullptr;
    vekVPointCO* m_vpoints = nullptr;
    vekPPTolsMGR* m_tolerances = nullptr;
    double m_tipRadius = -1.0;

    static const vekMemberTableEntry s_memberTable[];
};
