#pragma once
// Judges the model files of a path-list search: a model file is replaced by its binary mesh
// twin (the same path with the suffix "mbm") when the twin is at least as new as the model
// file, or when the twin can be made from the model file now (loaded through the mesh-loader
// factory and written). Otherwise the model file itself is the answer while it exists.

#include "vekPathListModifier.h"

class vekPathListModifierVRML : public vekPathListModifier
{
public:
    vekPathListModifierVRML();
    ~vekPathListModifierVRML() override;

    // The path or its twin, as above: 0 when a file was found, 2 when neither exists.
    int Judge() override;
    // Loads the model file at the current path and writes its meshes to the target. True
    // only when the target was written whole; a model that does not load, or a write that
    // fails, leaves no target and answers false.
    bool Convert(const char* targetPath) override;
};
