// Walks over the tokens of a line, plain and read-only, and nested walks on an iterator
// stack.

#include "vekIteratorSTK.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekTokenIT.h"
#include "vekUTest.h"

class vekTokenITUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestWalks();
        TestNestedWalk();
        return HasPassed();
    }

private:
    void TestWalks()
    {
        vekTokenCO tokens(true);
        const char* const texts[] = {"PtMeas", "(", "X", ")"};
        // The categories run from 10 to 13, so a walk that skips or repeats a token gives a sum
        // other than 46.
        for (int i = 0; i < 4; ++i)
            tokens.Add(new vekToken(texts[i], 10 + i));

        // A new iterator stands before the first token, at position -1. Next has to be called once
        // to reach position 0, which is why the loops can call it in their condition.
        vekTokenIT it(&tokens);
        Assert(1, it.GetToken() == nullptr && it.GetPosition() == -1, "Before the first Next there should be no token");
        vekString seen;
        // Stays -1 if IsLast does not answer true at any token.
        int lastAt = -1;
        while (it.Next())
        {
            seen += it.GetToken()->GetText();
            if (it.IsLast())
                lastAt = it.GetPosition();
        }
        Assert(2, SameText(seen, "PtMeas(X)") && lastAt == 3, "A forward walk should give the tokens in order, IsLast at the fourth");
        Assert(3, it.GetLast() == tokens.GetAt(3), "GetLast should answer the collection's last token");

        const vekTokenCO& readOnly = tokens;
        vekTokenIT constIt(&readOnly);
        int categories = 0;
        while (constIt.Next())
            categories += constIt.GetConstToken()->GetCategory();
        Assert(4, categories == 10 + 11 + 12 + 13 && constIt.GetToken() == nullptr,
               "A read-only walk should give the tokens through GetConstToken only");

        // On a new iterator the first Prev goes to the last token, so the same starting state
        // serves both directions.
        vekTokenIT backwards(&tokens);
        vekString reversed;
        while (backwards.Prev())
            reversed += backwards.GetConstToken()->GetText();
        AssertText(5, reversed, ")X(PtMeas", "A backward walk should give the tokens from the last");

        vekTokenCO empty(true);
        vekTokenIT none(&empty);
        Assert(6, !none.Next() && none.GetLast() == nullptr && none.GetConstToken() == nullptr, "A walk over no tokens should give nothing");
    }

    void TestNestedWalk()
    {
        vekTokenCO outer(true);
        vekTokenCO inner(true);
        for (int i = 0; i < 3; ++i)
            outer.Add(new vekToken("O", i));
        for (int i = 0; i < 2; ++i)
            inner.Add(new vekToken("I", i));

        vekIteratorSTK stack;
        stack.Push(new vekTokenIT(&outer));
        int pairs = 0;
        // Top is asked anew for each condition. After the Push it answers the inner iterator,
        // after the Pop the outer one again, still at the position it had. Three outer tokens with
        // two inner ones each give 6 pairs.
        while (stack.Top()->Next())
        {
            stack.Push(new vekTokenIT(&inner));
            while (stack.Top()->Next())
                ++pairs;
            // Without this the outer condition would ask the used-up inner iterator and the walk
            // would end after the first outer token.
            stack.Pop();
        }
        // GetLast is called on the token iterator type, hence the cast, and a failed cast gives
        // null and fails the check. The answer must be the outer collection's last token, which
        // shows that the outer iterator is the one left on the stack.
        const auto* top = dynamic_cast<vekTokenIT*>(stack.Top());
        Assert(10, pairs == 6 && top && top->GetLast() == outer.GetAt(2), "Nested token walks on the stack should resume the outer walk");
    }
};

VEK_REGISTER_UTEST(vekTokenITUTest);
