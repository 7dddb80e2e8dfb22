/*
 * Gathers the item class headers in one place and pairs each kind name with its class in a macro
 * list that other code expands with a macro of its own. The iterator expands it to declare one
 * test and one getter per row. Its getters cast to the row's class and its tests take the address
 * of that class's record, so the full class definitions are needed, not just forward declarations.
 */
#pragma once
// Every probe-path item kind, and the list of the twenty kinds an iterator tests for, as
// X(kind name, class) rows in the iterator's order.

#include "vekPPAlignPart.h"
#include "vekPPAlignTool.h"
#include "vekPPChangeTool.h"
#include "vekPPCreateCsy.h"
#include "vekPPDeleteCsy.h"
#include "vekPPFeature.h"
#include "vekPPGoTo.h"
#include "vekPPPPAlignment.h"
#include "vekPPPopAlignment.h"
#include "vekPPPtMeas.h"
#include "vekPPPtSurf.h"
#include "vekPPPtTols.h"
#include "vekPPScanOnCircle.h"
#include "vekPPScanOnCurve.h"
#include "vekPPScanParam.h"
#include "vekPPSelectCsy.h"
#include "vekPPSetMeas.h"
#include "vekPPSetTool.h"
#include "vekPPToolProperties.h"
#include "vekPPUnknown.h"
#include "vekProbePath.h"

// The kind name is pasted into method names: X(GoTo, vekPPGoTo) becomes IsGoTo and GetGoTo in the
// iterator, so renaming a kind renames the methods its callers use. Row order does not affect the
// answers there, because each test compares the item's record with one class only. Every row but
// the last needs its trailing backslash, and a line comment inside the list would swallow the rows
// after it. vekProbePath has no row, so no test or getter is generated for it.
#define VEK_PP_ITEM_KINDS(X)                                                                                    \
    X(PPAlignment, vekPPPPAlignment)                                                                          \
    X(PopAlignment, vekPPPopAlignment)                                                                        \
    X(AlignPart, vekPPAlignPart)                                                                              \
    X(ToolProperties, vekPPToolProperties)                                                                    \
    X(ChangeTool, vekPPChangeTool)                                                                            \
    X(SetTool, vekPPSetTool)                                                                                  \
    X(CreateCsy, vekPPCreateCsy)                                                                              \
    X(DeleteCsy, vekPPDeleteCsy)                                                                              \
    X(SelectCsy, vekPPSelectCsy)                                                                              \
    X(GoTo, vekPPGoTo)                                                                                        \
    X(PtSurf, vekPPPtSurf)                                                                                    \
    X(PtTols, vekPPPtTols)                                                                                    \
    X(AlignTool, vekPPAlignTool)                                                                              \
    X(PtMeas, vekPPPtMeas)                                                                                    \
    X(SetMeas, vekPPSetMeas)                                                                                  \
    X(ScanOnCircle, vekPPScanOnCircle)                                                                        \
    X(ScanOnCurve, vekPPScanOnCurve)                                                                          \
    X(ScanParam, vekPPScanParam)                                                                              \
    X(Feature, vekPPFeature)                                                                                  \
    X(Unknown, vekPPUnknown)
