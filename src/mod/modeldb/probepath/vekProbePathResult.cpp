/*
 * Turns the outcome of a probe path into a readable text and into measured surface points. The
 * setters take over heap objects handed in by the caller, and the destructor frees them.
 * GetMeasuredData then reads them together: it needs the nominal points, prefers the measured
 * points, and computes contacts from the VPoints and the tip radius when no measured point list is
 * set. So whatever the path delivered has to be set before measured data is asked for.
 */
#include "vekProbePathResult.h"

#include "vekClassInfo.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMemberTableEntry.h"
#include "vekPPTolsMGR.h"
#include "vekUtils.h"
#include "vekVPointCO.h"
#include "vekVPointCalcLinear.h"
#include "vekXMLErrorRep.h"

#include <algorithm>

const vekClassInfo vekProbePathResult::s_classInfo("vekProbePathResult", &vekProbePathResult::CreateDefault);

// The tolerances and the reference count have no entry, so code that goes by this table does not
// see them. vekMemberEnd closes the list.
const vekMemberTableEntry vekProbePathResult::s_memberTable[] = {
    vekMemberString<&vekProbePathResult::m_name>("Name"),
    vekMemberString<&vekProbePathResult::m_guid>("GUID"),
    vekMemberString<&vekProbePathResult::m_errors>("Errors"),
    vekMemberInt<&vekProbePathResult::m_status>("Status"),
    vekMemberDouble<&vekProbePathResult::m_tipRadius>("TipRadius"),
    vekMemberOwnedPointer<&vekProbePathResult::m_probePath>("ProbePath"),
    vekMemberOwnedPointer<&vekProbePathResult::m_vpoints>("VPoints"),
    vekMemberOwnedPointer<&vekProbePathResult::m_measuredPoints>("MeasuredPoints"),
    vekMemberEnd(),
};

namespace
{
// Deletes the held object and takes the new one, unless they are the same.
template <class T>
void Replace(T*& held, T* given)
{
    // Giving back the held object must do nothing, because the delete below would leave the member
    // pointing at a destroyed object. A null held pointer needs no check, since deleting null has
    // no effect.
    if (held == given)
        return;
    delete held;
    held = given;
}
} // namespace

vekProbePathResult::vekProbePathResult() = default;

vekProbePathResult::vekProbePathResult(int status, const char* name, const char* guid)
    : m_name(name), m_guid(guid), m_status(status)
{
    // The messages are collected outside this object, so they are cleared once copied; otherwise
    // the next XMLError result would pick them up again.
    if (status == XMLError)
    {
        m_errors = vekXMLErrorRep::GetMessages();
        vekXMLErrorRep::Clear();
    }
}

vekProbePathResult::~vekProbePathResult()
{
    delete m_probePath;
    delete m_measuredPoints;
    delete m_vpoints;
    delete m_tolerances;
}

vekClassBase* vekProbePathResult::CreateDefault()
{
    return new vekProbePathResult();
}

const vekClassInfo* vekProbePathResult::GetClassInfo() const
{
    return &s_classInfo;
}

const vekMemberTableEntry* vekProbePathResult::GetMemberTable() const
{
    return s_memberTable;
}

void vekProbePathResult::Release()
{
    if (--m_refCount <= 0)
        delete this;
}

const char* vekProbePathResult::GetStatusText(int status)
{
    static const char* const s_texts[] = {"No Error",
                                          "Format or logic error in XML",
                                          "Probe path was not found",
                                          "No connection to server",
                                          "Connection to server lost during execution",
                                          "The command caused a machine error",
                                          "Execution terminated by user",
                                          "Unknown command - warning"};
    // The texts stand in the order of the Status values, so a new status needs its text at the
    // same index. Eight texts make 0 to 7 valid; -1 or 8 gives "Unknown error".
    if (status < 0 || status >= static_cast<int>(sizeof(s_texts) / sizeof(s_texts[0])))
        return "Unknown error";
    return s_texts[status];
}

void vekProbePathResult::GetText(vekString& text) const
{
    // Error text wins whatever the status is, even NoError.
    if (!m_errors.IsEmpty())
        text = Translate(m_errors);
    else
        text = GetStatusText(m_status);
}

void vekProbePathResult::SetProbePath(vekVPointCO* nominals)
{
    Replace(m_probePath, nominals);
}

void vekProbePathResult::SetMeasuredPoints(vekMeasuredPointCO* points)
{
    Replace(m_measuredPoints, points);
}

void vekProbePathResult::SetVPoints(vekVPointCO* points)
{
    Replace(m_vpoints, points);
}

void vekProbePathResult::AddTolerances(const vekPPPtTols& tolerances, int start)
{
    if (m_tolerances == nullptr)
        m_tolerances = new vekPPTolsMGR(tolerances);
    else
        m_tolerances->Add(tolerances, start);
}

void vekProbePathResult::GetMeasuredData(vekMeasuredDataCO& data) const
{
    if (m_probePath == nullptr)
        return;
    const vekVPointCO& nominals = *m_probePath;
    if (m_measuredPoints != nullptr)
    {
        // The caller's list may already hold points. With 5 in it, first is 5, and the tolerances
        // are applied from the first new point on.
        const int first = data.GetCount();
        // With 3 measured and 5 nominal points, 3 pairs are made.
        const int count = std::min(m_measuredPoints->GetCount(), nominals.GetCount());
        for (int i = 0; i < count; ++i)
        {
            vekMeasSurfPt800 point;
            point.SetMeasuredPoint(*m_measuredPoints->GetPointAt(i));
            point.SetNominal(*nominals.GetItemAt(i));
            data.AddClone(point);
        }
        if (m_tolerances != nullptr)
            m_tolerances->Apply(data, first);
        // A measured point list ends the work here even when it is empty; the VPoints are not
        // tried after it.
        return;
    }
    if (m_vpoints == nullptr)
        return;
    vekVPointCO contacts;
    vekVPointCalcLinear calculation;
    // A failed calculation leaves the caller's data as it was, since the contacts go into a local
    // list first.
    if (!calculation.Calculate(nominals, *m_vpoints, m_tipRadius, contacts))
        return;
    const int count = std::min(contacts.GetCount(), nominals.GetCount());
    for (int j = 0; j < count; ++j)
    {
        const vekVPoint& contact = *contacts.GetItemAt(j);
        vekCoordinate approach;
        // A contact has a point and a vector, while the measured point is built from two
        // coordinates, so the second one is made by going 1.0 along the vector.
        contact.GetPoint().OffsetAlong(contact.GetVector(), 1.0, approach);
        vekMeasSurfPt800 point;
        point.SetMeasuredPoint(vekMeasuredPoint(contact.GetPoint(), approach, m_tipRadius, 0.0));
        point.SetNominal(*nominals.GetItemAt(j));
        data.AddClone(point);
    }
}
