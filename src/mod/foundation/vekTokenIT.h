#pragma once
// Walk over a vekTokenCO in the order of its tokens.

#include "vekTypedIT.h"

class vekToken;
class vekTokenCO;

class vekTokenIT : public vekTypedIT<vekTokenCO>
{
public:
    vekTokenIT(vekTokenCO* tokens, int mode = PLAIN);
    // Read-only walk.
    explicit vekTokenIT(const vekTokenCO* tokens);

    // The token at the current position of the writable collection; null outside it or
    // for a read-only walk.
    vekToken* GetToken() const;
    // The token at the current position of the iterated collection; null outside it.
    const vekToken* GetConstToken() const;
    // The last token of the iterated collection; null when it is empty.
    const vekToken* GetLast() const;
};
