#include "vekPropertyIT.h"

#include "vekPropertyCO.h"

vekPropertyIT::vekPropertyIT(vekPropertyCO* properties, int mode)
    : vekIterator(properties, mode)
{
}

vekPropertyIT::vekPropertyIT(const vekPropertyCO* properties)
    : vekIterator(properties)
{
}

vekProperty* vekPropertyIT::GetProperty() const
{
    auto* properties = dynamic_cast<vekPropertyCO*>(GetContainer());
    return properties ? properties->GetAt(GetPosition()) : nullptr;
}

const vekProperty* vekPropertyIT::GetConstProperty() const
{
    const auto* properties = dynamic_cast<const vekPropertyCO*>(GetConstContainer());
    return properties ? properties->GetAt(GetPosition()) : nullptr;
}
