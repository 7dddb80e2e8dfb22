// Mesh loaders: none without a factory, the installed factory's loader, replacing and
// uninstalling the factory.

#include "vekMeshLoader.h"
#include "vekUTest.h"

#include <memory>

namespace
{
// Does no loading: the checks need just an object that keeps the file name and shows the base
// class's initial state.
class vekTestMeshLoader : public vekMeshLoader
{
public:
    explicit vekTestMeshLoader(const char* fileName) : vekMeshLoader(fileName) {}
    bool Load(vekDBMeshCO&) override { return true; }
};

// The caller takes over the loader made here, which is why Run holds it in a unique_ptr.
vekMeshLoader* MakeLoader(const char* fileName)
{
    return new vekTestMeshLoader(fileName);
}

vekMeshLoader* MakeNothing(const char*)
{
    return nullptr;
}
} // namespace

class vekMeshLoaderTest : public vekUTest
{
public:
    bool Run() override
    {
        // The factory is process-wide, so one installed earlier has to go before the first check.
        SetMeshLoaderFactory(nullptr);
        Assert(1, CreateMeshLoader("part.mbm") == nullptr, "Without a factory no loader should be made");

        SetMeshLoaderFactory(&MakeLoader);
        const std::unique_ptr<vekMeshLoader> loader(CreateMeshLoader("part.mbm"));
        Assert(2, loader && SameText(loader->GetFileName(), "part.mbm") && loader->GetState() == -1,
               "The installed factory should make a loader for the file, state -1");

        // MakeNothing returns null, so a null result shows that MakeLoader is no longer called.
        SetMeshLoaderFactory(&MakeNothing);
        Assert(3, CreateMeshLoader("part.mbm") == nullptr, "A later factory should replace the earlier one");
        SetMeshLoaderFactory(nullptr);
        Assert(4, CreateMeshLoader("part.mbm") == nullptr, "A null factory should uninstall it");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeshLoaderTest);
