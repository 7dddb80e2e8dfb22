/*
 * Turns a list of probe-path items into a single text that two paths can be compared by. Small
 * helpers print numbers, points and vectors, and vekProbePathValues goes through the list in
 * order, writes a heading for each item and adds the values that belong to its kind. For an item
 * that is itself a list it calls itself, so the text follows the nesting of the path. The
 * functions keep no state and do not change the list. Being defined in a header, they are inline
 * so that several test sources can include them.
 */
#pragma once
// The values a probe path holds, as text, for round-trip checks: every item's class, name
// and guid, flags and numbers (all 17 digits), nested items in braces. Two paths with the
// same text hold the same values.

#include "vekProbePathKinds.h"
#include "vekString.h"
#include "vekVPoint.h"

#include <initializer_list>

// Each number gets a space in front, so results can be joined without a separator: {1, 2.5} gives
// " 1 2.5" and an empty list gives an empty text. Seventeen significant digits are enough to tell
// any two different finite doubles apart.
inline vekString vekProbePathNumbers(std::initializer_list<double> values)
{
    vekString text;
    for (double value : values)
        text.Format("%s %.17g", text.GetString(), value);
    return text;
}

inline vekString vekProbePathPoint(const vekCoordinate& point)
{
    return vekProbePathNumbers({point.GetX(), point.GetY(), point.GetZ()});
}

inline vekString vekProbePathVector(const vekVector& vector)
{
    return vekProbePathNumbers({vector.GetI(), vector.GetJ(), vector.GetK()});
}

// The list must hold no null entry, because each item is used without a test. The order of the
// items is part of the text, so the same items in another order compare as different.
inline vekString vekProbePathValues(const vekProbePathItemList& list)
{
    vekString text;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const vekProbePathItem* item = list.GetAt(i);
        // The class name is turned into a vekString first, so that + joins texts and does not work
        // on bare character pointers. An item named A with guid g starts with its class name and
        // "(A,g)".
        text += vekString(item->GetRuntimeClass()->GetName()) + "(" + item->GetName() + "," + item->GetGuid() + ")";
        // The chain stops at the first kind that matches, so a kind derived from another one
        // listed here must be tested before it. An item matching no branch still leaves its
        // heading. R is written when it is set, so a missing R differs from R 0. For tolerances
        // -1e300 marks a value that is not set, which keeps it apart from one set to its default.
        if (const auto* goTo = dynamic_cast<const vekPPGoTo*>(item))
            text += vekProbePathPoint(goTo->GetPoint()) + (goTo->HasR() ? vekProbePathNumbers({goTo->GetR()}) : "");
        else if (const auto* tool = dynamic_cast<const vekPPToolProperties*>(item))
            text += vekProbePathNumbers({tool->GetApproach(), tool->GetRetract(), tool->GetSearch(), tool->GetDiameter()});
        else if (const auto* ptMeas = dynamic_cast<const vekPPPtMeas*>(item))
            text += vekString(ptMeas->IsManual() ? " manual" : "") + vekProbePathPoint(ptMeas->GetVPoint().GetPoint()) +
                    vekProbePathVector(ptMeas->GetVPoint().GetVector());
        else if (const auto* feature = dynamic_cast<const vekPPFeature*>(item))
        {
            // Attributes follow in their stored order, so two features with the same attributes
            // added in a different order give different texts.
            text += vekProbePathPoint(feature->GetVPoint().GetPoint()) + vekProbePathVector(feature->GetVPoint().GetVector());
            for (int a = 0; a < feature->GetAttributeCount(); ++a)
                text += " " + vekString(feature->GetAttributeName(a)) + "=" + feature->GetAttributeValue(a);
        }
        else if (const auto* tols = dynamic_cast<const vekPPPtTols*>(item))
            text += vekProbePathNumbers({tols->HasSurfaceOffset() ? tols->GetSurfaceOffset() : -1e300,
                                         tols->HasUpper() ? tols->GetUpper() : -1e300,
                                         tols->HasLower() ? tols->GetLower() : -1e300,
                                         tols->HasWeighting() ? tols->GetWeighting() : -1e300});
        else if (const auto* scan = dynamic_cast<const vekPPScanOnCurve*>(item))
            text += vekString(scan->IsClosed() ? " closed" : "") + (scan->IsAtNominals() ? " atnominals" : "") +
                    vekProbePathNumbers({static_cast<double>(scan->GetStartPos()), scan->HasLead() ? scan->GetLead() : 0.0,
                                         scan->HasLean() ? scan->GetLean() : 0.0});
        else if (const auto* setMeas = dynamic_cast<const vekPPSetMeas*>(item))
            text += setMeas->IsManual() ? " manual" : "";
        else if (const auto* surf = dynamic_cast<const vekPPPtSurf*>(item))
            text += vekProbePathPoint(surf->GetPoint()) + vekProbePathVector(surf->GetNormal()) +
                    vekProbePathVector(surf->GetSVector());
        else if (const auto* param = dynamic_cast<const vekPPScanParam*>(item))
            text += vekProbePathNumbers({param->GetWidth(), param->GetHeight(), param->GetStepOver(), param->GetMaxDist()});
        else if (const auto* circle = dynamic_cast<const vekPPScanOnCircle*>(item))
            text += vekProbePathNumbers({circle->GetDelta().GetDegrees(), circle->GetSfa().GetDegrees(),
                                         circle->GetStepW().GetDegrees()}) +
                    vekProbePathPoint(circle->GetOrigin()) + vekProbePathPoint(circle->GetStartPos()) +
                    vekProbePathVector(circle->GetNormal());
        else if (const auto* csy = dynamic_cast<const vekPPCoordSys*>(item))
            text += vekProbePathPoint(csy->GetOrigin()) + vekProbePathVector(csy->GetXAxis()) +
                    vekProbePathVector(csy->GetYAxis());
        else if (const auto* align = dynamic_cast<const vekPPAlignTool*>(item))
            text += vekString(align->IsRetainXYZ() ? " retainxyz" : "") +
                    (align->HasPrimaryAxis() ? vekProbePathVector(align->GetPrimaryAxis()) : vekString(" -")) +
                    (align->HasSecondaryAxis() ? vekProbePathVector(align->GetSecondaryAxis()) : vekString(" -"));
        else if (const auto* unknown = dynamic_cast<const vekPPUnknown*>(item))
            text += " " + unknown->GetElementName();
        // These tests stand outside the chain so that an item already matched above can still add
        // its flag. Put into the chain, they would be skipped for such an item.
        if (const auto* incremental = dynamic_cast<const vekPPPPAlignment*>(item))
            text += incremental->IsIncremental() ? " incremental" : "";
        if (const auto* select = dynamic_cast<const vekPPSelectCsy*>(item))
            text += select->IsMachine() ? " machine" : "";
        if (const auto* pop = dynamic_cast<const vekPPPopAlignment*>(item))
            text += pop->IsPopAll() ? " popall" : "";
        // Braces keep nested items apart from those that follow the group. An empty group gives
        // "{}", and a group that is also a SetMeas has its manual flag written before the brace.
        if (const auto* inner = dynamic_cast<const vekProbePathItemList*>(item))
            text += "{" + vekProbePathValues(*inner) + "}";
        // The space ends each item, including the last one, so the text of a list that is not
        // empty ends in a space, also inside braces.
        text += " ";
    }
    return text;
}
