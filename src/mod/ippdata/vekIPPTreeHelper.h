#pragma once
// Tree helper for the settings trees that the standard I++ properties build (a branch per
// property with the value nodes Act, Min, Max and Def): puts a property's Act back to Def.

#include "vekTreeHelper.h"

class vekIPPTreeHelper : public vekTreeHelper
{
public:
    explicit vekIPPTreeHelper(vekTree* root);

    // Finds the node of the parent name under the root and the property's node below it,
    // and writes the Def value into Act as Act's type (boolean, integer, double or text).
    // False, nothing written, when a node is missing or Act is of another type.
    bool ResetActToDef(const char* parentName, const char* propertyName);
    // The name the tests use for ResetActToDef.
    bool ResetToDefault(const char* parentName, const char* propertyName) { return ResetActToDef(parentName, propertyName); }
};
