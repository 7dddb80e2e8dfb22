#pragma once
// An owning collection of assemblies with a session writer. The rack models keep their
// model assembly in one, and splitting an assembly delivers its pieces into one. Copies are
// deep (each assembly copied and rebuilt).
//
// Saved as "AssemblyCO" with one "Assembly" element per assembly (attribute "num", the
// booleans "RotatesWithA" and "RotatesWithB", and the properties of the first geometry
// node when there is one). Assemblies are not read back: a loaded collection is empty.

#include "vekClassBase.h"
#include "vekContainer.h"

class vekAssembly;

class vekAssemblyCO : public vekContainer, public vekClassBase
{
public:
    vekAssemblyCO();
    vekAssemblyCO(const vekAssemblyCO& other);
    vekAssemblyCO& operator=(const vekAssemblyCO& other);
    ~vekAssemblyCO() override;

    // Deletes the own assemblies, then holds a copy of each of the other's.
    void Assign(const vekAssemblyCO& other);
    // Appends the assembly and takes ownership (null is not taken); true for an assembly.
    bool Add(vekAssembly* assembly);
    // The assembly at the index; null for an index outside.
    vekAssembly* GetAt(int index) const;
    bool HasItem(int index) const { return GetAt(index) != nullptr; }
    // Deletes the assembly at the index; the later ones move down. The last one going frees
    // the storage. Nothing for an index outside.
    void RemoveAt(int index);
    // Deletes every assembly and frees the storage.
    void Reset() override;
    // Room for four more.
    void Expand() override;

    void Save(vekSessionSaver& saver) const override;
    // Empties the collection: saved assemblies are not read back.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekAssembly** m_items = nullptr;
};
