/*
 * Gives a walk over tokens typed access at its current position. The constructor chosen decides
 * access: a walk made from a const collection answers null from GetToken, while GetConstToken
 * works for both kinds.
 */
#include "vekTokenIT.h"

#include "vekTokenCO.h"

vekTokenIT::vekTokenIT(vekTokenCO* tokens, int mode)
    : vekTypedIT(tokens, mode)
{
}

vekTokenIT::vekTokenIT(const vekTokenCO* tokens)
    : vekTypedIT(tokens)
{
}

vekToken* vekTokenIT::GetToken() const
{
    return WritableItemAtPosition();
}

const vekToken* vekTokenIT::GetConstToken() const
{
    return ItemAtPosition();
}

const vekToken* vekTokenIT::GetLast() const
{
    const vekTokenCO* tokens = GetWalkedCollection();
    // Leaves the position alone; an empty collection asks for index -1, which GetAt answers with
    // null.
    return tokens ? tokens->GetAt(tokens->GetCount() - 1) : nullptr;
}
