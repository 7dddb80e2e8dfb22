// The element wrapper's lengths, coordinates and vectors. They live in this module, which
// owns the units and the geometric types, so that the foundation module never depends on it.

#include "vekXMLElement.h"

#include "vekCoordinate.h"
#include "vekString.h"
#include "vekUnits.h"
#include "vekVector.h"
#include "vekXMLDoc.h"

vekXMLElement::vekXMLElement(const char* name, double lengthMM, int decimals, vekXMLDoc& document)
    : vekXMLElement(name, vekString(vekUnits::FromMM(lengthMM), decimals).GetString(), document)
{
}

vekCoordinate vekXMLElement::GetCoordinate()
{
    return vekCoordinate(GetChildDouble("X"), GetChildDouble("Y"), GetChildDouble("Z"));
}

vekVector vekXMLElement::GetVector()
{
    return vekVector(GetChildDouble("I"), GetChildDouble("J"), GetChildDouble("K"));
}
