#pragma once
// Abstract loader of a mesh model file, made through the one process-wide factory that the
// application may install; without a factory no mesh file can be loaded.
//
// A loader fills the model database's mesh collection it is given. The collection belongs
// to a module above this one; here it is only named, never used, so that loaders (which
// live above the model database) and the collection meet through this contract.

#include "vekString.h"

#include <cstdint>

class vekDBMeshCO;

class vekMeshLoader
{
public:
    // Keeps the file name; the state is -1.
    explicit vekMeshLoader(const char* fileName);
    vekMeshLoader(const vekMeshLoader&) = delete;
    vekMeshLoader& operator=(const vekMeshLoader&) = delete;

    // Loads the file into the collection: one mesh per model part, each owning its mesh data,
    // appended with the bounds flag set. True when it was loaded.
    virtual bool Load(vekDBMeshCO& meshes) = 0;
    virtual ~vekMeshLoader();

    const vekString& GetFileName() const { return m_fileName; }
    // -1 until a concrete loader sets it.
    int32_t GetState() const { return m_state; }

protected:
    void SetState(int32_t state) { m_state = state; }

private:
    vekString m_fileName;
    int32_t m_state = -1;
};

// Makes a new loader for the file, or null when it cannot load it; the caller owns the loader.
using vekMeshLoaderFactory = vekMeshLoader* (*)(const char* fileName);

// Installs the process-wide factory; a later call replaces it, null uninstalls it.
void SetMeshLoaderFactory(vekMeshLoaderFactory factory);
// The factory's loader for the file; null when no factory is installed.
vekMeshLoader* CreateMeshLoader(const char* fileName);
