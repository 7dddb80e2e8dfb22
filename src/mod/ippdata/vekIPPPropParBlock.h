#pragma once
// An I++ parameter block ("ScanPar"): a branch under which the block's properties show
// themselves in a settings tree. The branch belongs to the block.

#include "vekIPPPropBase.h"

class vekIPPPropParBlock : public vekIPPPropBase
{
public:
    // Named "ParamParBlock", commands mask 1.
    vekIPPPropParBlock();
    vekIPPPropParBlock(const vekString& name, int commandsMask);

    // An "IPPProp" element with nothing inside.
    void Save(vekSessionSaver& saver) const override;
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    void LoadFromConfig(const char*) override {}
    void SaveToConfig(const char*) override {}
    void ReadFromTree(vekTree*) override {}
    void LoadFromParameters(const vekParameterList&) override {}
    // Without a branch yet: a branch named after the block under the node, kept.
    void AddToTree(vekTree* tree) override;
    // "\"name\",\"Property\"", only for an empty filter.
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
};
