#pragma once
// The parameters of one I++ point measurement request: the nominal touch point with its
// surface normal, approach and search points and distances, the head touch type (-1 not
// set), the tip radius, the head alignments and search plane, the server, the head
// orientations before and after, whether a head move was asked for, and extra parameters
// as XML. Every field has its value from construction on.

#include "vekBaseInfo.h"
#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekVPoint.h"
#include "vekVector.h"
#include "vekXMLString.h"

class vekPtMeasInfo : public vekBaseInfo
{
public:
    // Touch point 0 with normal (0, 0, 1), points and vectors 0, distances and radius 0,
    // head touch type -1, server 0, orientations reset, no head move, no XML.
    vekPtMeasInfo();
    vekPtMeasInfo(const vekPtMeasInfo& other);
    vekPtMeasInfo& operator=(const vekPtMeasInfo& other);
    ~vekPtMeasInfo() override;

    const vekCoordinate& GetTouchPoint() const { return m_touchPoint.GetPoint(); }
    void SetTouchPoint(const vekCoordinate& point) { m_touchPoint.GetPointRef() = point; }
    const vekVector& GetSurfaceNormal() const { return m_touchPoint.GetVector(); }
    void SetSurfaceNormal(const vekVector& normal) { m_touchPoint.GetVectorRef() = normal; }
    const vekVPoint& GetTouchVPoint() const { return m_touchPoint; }
    const vekCoordinate& GetApproachPoint() const { return m_approachPoint; }
    void SetApproachPoint(const vekCoordinate& point) { m_approachPoint = point; }
    const vekCoordinate& GetSearchPoint() const { return m_searchPoint; }
    void SetSearchPoint(const vekCoordinate& point) { m_searchPoint = point; }
    double GetApproach() const { return m_approach; }
    void SetApproach(double approach) { m_approach = approach; }
    double GetSearch() const { return m_search; }
    void SetSearch(double search) { m_search = search; }
    double GetRetract() const { return m_retract; }
    void SetRetract(double retract) { m_retract = retract; }
    int GetHeadTouchType() const { return m_headTouchType; }
    void SetHeadTouchType(int type) { m_headTouchType = type; }
    bool GetHeadTouchTypeSet() const { return m_headTouchType != -1; }
    double GetTipRadius() const { return m_tipRadius; }
    void SetTipRadius(double radius) { m_tipRadius = radius; }
    const vekVector& GetPrimaryAlignment() const { return m_primaryAlignment; }
    // A valid (non-zero) alignment also asks for a head move.
    void SetPrimaryAlignment(const vekVector& alignment);
    const vekVector& GetSecondaryAlignment() const { return m_secondaryAlignment; }
    void SetSecondaryAlignment(const vekVector& alignment) { m_secondaryAlignment = alignment; }
    const vekVector& GetSearchPlane() const { return m_searchPlane; }
    void SetSearchPlane(const vekVector& plane) { m_searchPlane = plane; }
    int GetServer() const { return m_server; }
    void SetServer(int server) { m_server = server; }
    const vekHeadOrientation& GetStartingHeadOrientation() const { return m_startingHeadOrientation; }
    void SetStartingHeadOrientation(const vekHeadOrientation& orientation) { m_startingHeadOrientation = orientation; }
    const vekHeadOrientation& GetTargetHeadOrientation() const { return m_targetHeadOrientation; }
    void SetTargetHeadOrientation(const vekHeadOrientation& orientation) { m_targetHeadOrientation = orientation; }
    bool IsHeadMoveRequested() const { return m_headMoveRequested; }
    void SetHeadMoveRequested(bool requested) { m_headMoveRequested = requested; }
    const vekXMLString& GetXMLParameters() const { return m_xmlParameters; }
    void SetXMLParameters(const vekXMLString& parameters) { m_xmlParameters = parameters; }

    // The tag's number: the digits after at most one leading letter (event tags start with
    // "E"); -1 when the tag is not such a number.
    int GetTagAsInteger() const;
    int GetTagAsInt() const { return GetTagAsInteger(); }
    // The target orientation differs from the starting one.
    bool IsHeadMoveNeeded() const;

private:
    vekVPoint m_touchPoint;
    vekCoordinate m_approachPoint;
    vekCoordinate m_searchPoint;
    double m_approach = 0.0;
    double m_search = 0.0;
    double m_retract = 0.0;
    int m_headTouchType = -1;
    double m_tipRadius = 0.0;
    vekVector m_primaryAlignment;
    vekVector m_secondaryAlignment;
    vekVector m_searchPlane;
    int m_server = 0;
    vekHeadOrientation m_startingHeadOrientation;
    vekHeadOrientation m_targetHeadOrientation;
    bool m_headMoveRequested = false;
    vekXMLString m_xmlParameters;
};
