/*
 * Turns a model file into its "mbm" twin through a temporary mesh node without a parent, testing
 * the load first so that a failed one writes nothing.
 */
#include "vekPathListModifierVRML.h"

#include "vekDBMeshCO.h"

vekPathListModifierVRML::vekPathListModifierVRML() = default;

vekPathListModifierVRML::~vekPathListModifierVRML() = default;

int vekPathListModifierVRML::Judge()
{
    return ReplaceBySuffix("mbm", true);
}

bool vekPathListModifierVRML::Convert(const char* targetPath)
{
    vekDBMeshCO model("", nullptr);
    model.SetModelFile(vekFileName(GetPath()));
    model.LoadModel();
    return model.IsLoaded() && model.WriteModels(targetPath);
}
