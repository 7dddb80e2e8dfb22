#include "vekTokenIT.h"

#include "vekTokenCO.h"

vekTokenIT::vekTokenIT(vekTokenCO* tokens, int mode)
    : vekIterator(tokens, mode)
{
}

vekTokenIT::vekTokenIT(const vekTokenCO* tokens)
    : vekIterator(tokens)
{
}

vekToken* vekTokenIT::GetToken() const
{
    const auto* tokens = dynamic_cast<const vekTokenCO*>(GetContainer());
    return tokens ? tokens->GetAt(GetPosition()) : nullptr;
}

const vekToken* vekTokenIT::GetConstToken() const
{
    const auto* tokens = dynamic_cast<const vekTokenCO*>(GetConstContainer());
    return tokens ? tokens->GetAt(GetPosition()) : nullptr;
}

const vekToken* vekTokenIT::GetLast() const
{
    const auto* tokens = dynamic_cast<const vekTokenCO*>(GetConstContainer());
    return tokens ? tokens->GetAt(tokens->GetCount() - 1) : nullptr;
}
