#include "vekClientToolIT.h"

#include "vekClientToolCO.h"

vekClientToolIT::vekClientToolIT(vekClientToolCO& collection, int mode) : vekIterator(&collection, mode)
{
}

vekClientToolIT::vekClientToolIT(const vekClientToolCO& collection) : vekIterator(&collection)
{
}

vekClientToolIT::vekClientToolIT(const vekClientToolIT& other)
    : vekIterator(static_cast<const vekContainer*>(nullptr))
{
    if (other.GetContainer() != nullptr)
        Attach(other.GetContainer(), other.m_mode);
    else
        AttachConst(other.GetConstContainer(), other.m_mode);
}

vekClientToolIT::~vekClientToolIT() = default;

const vekClientTool* vekClientToolIT::Get() const
{
    const auto* tools = static_cast<const vekClientToolCO*>(GetConstContainer());
    const int position = GetPosition();
    if (tools == nullptr || position < 0 || position >= tools->GetCount())
        return nullptr;
    return &tools->GetAt(position);
}
