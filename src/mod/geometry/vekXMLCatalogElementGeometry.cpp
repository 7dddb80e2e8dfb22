// The catalogue element's coordinates, vectors and connector systems. They live in this
// module, which owns the geometric types, so that the foundation module never depends on it.

#include "vekXMLCatalogElement.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekString.h"
#include "vekVector.h"
#include "vekXMLElement.h"

namespace
{
// The three named children of the element read as numbers; false unless all three exist
// and read.
bool ReadTriple(vekXMLElement& element, const char* const names[3], double values[3])
{
    for (int n = 0; n < 3; ++n)
    {
        vekXMLElement child;
        if (element.FindChild(names[n], child) != 0 || !child.GetText().GetAsDouble(values[n]))
            return false;
    }
    return true;
}

// The named child of the node.
bool FindNamedChild(const vekXMLCatalogElement& element, const char* name, vekXMLElement& child)
{
    vekXMLElement node;
    return element.FindNode(node) && node.FindChild(name, child) == 0;
}

vekCoordinate CoordinateOf(vekXMLElement& element)
{
    static const char* const names[3] = {"X", "Y", "Z"};
    double values[3];
    return ReadTriple(element, names, values) ? vekCoordinate(values[0], values[1], values[2]) : vekCoordinate();
}

vekVector VectorOf(vekXMLElement& element)
{
    static const char* const names[3] = {"I", "J", "K"};
    double values[3];
    return ReadTriple(element, names, values) ? vekVector(values[0], values[1], values[2]) : vekVector(0.0, 0.0, 1.0);
}
} // namespace

vekCoordinate vekXMLCatalogElement::GetChildCoordinate(const char* name) const
{
    vekXMLElement child;
    return FindNamedChild(*this, name, child) ? CoordinateOf(child) : vekCoordinate();
}

vekVector vekXMLCatalogElement::GetChildVector(const char* name) const
{
    vekXMLElement child;
    return FindNamedChild(*this, name, child) ? VectorOf(child) : vekVector(0.0, 0.0, 1.0);
}

bool vekXMLCatalogElement::GetLowerConnectorSystem(int index, vekCoordinateSystem& system) const
{
    vekXMLElement connectors;
    vekXMLElement connector;
    if (!FindNamedChild(*this, "LowerConnectors", connectors) || connectors.GetChild(index + 1, connector) != 0)
        return false;
    vekXMLElement child;
    const vekCoordinate origin = connector.FindChild("Position", child) == 0 ? CoordinateOf(child) : vekCoordinate();
    const vekVector x = connector.FindChild("X", child) == 0 ? VectorOf(child) : vekVector(0.0, 0.0, 1.0);
    const vekVector z = connector.FindChild("Z", child) == 0 ? VectorOf(child) : vekVector(0.0, 0.0, 1.0);
    vekVector y;
    z.CrossProduct(x, y);
    system.SetFromAxes(origin, x, y, z);
    return true;
}
