#pragma once
// An I++ parameter block ("ScanPar"): a branch under which the block's properties show
// themselves in a settings tree. The branch belongs to the block.

#include "vekIPPPropSimple.h"

class vekIPPPropParBlock : public vekIPPPropSimple
{
public:
    // Named "ParamParBlock", commands mask 1.
    vekIPPPropParBlock();
    vekIPPPropParBlock(const vekString& name, int commandsMask);

    const vekClassInfo* GetClassInfo() const override;
    // "\"name\",\"Property\"", only for an empty filter.
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    // A branch named after the block.
    vekTree* AddNode(vekTreeHelper& helper) const override;
    // The element holds nothing more.
    void WriteValuePart(vekDataSaver&) const override {}
    void ReadValuePart(vekDataLoader&) override {}
};
