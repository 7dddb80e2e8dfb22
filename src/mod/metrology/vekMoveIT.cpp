/*
 * Looks the move up in the collection on each call and does not hold on to it; outside the list
 * Describe writes the position with an empty kind text.
 */
#include "vekMoveIT.h"

#include "vekMove.h"
#include "vekMoveCO.h"

vekMoveIT::vekMoveIT(vekMoveCO& collection, int mode) : vekTypedIT(&collection, mode)
{
}

vekMoveIT::~vekMoveIT() = default;

vekMove* vekMoveIT::GetMove() const
{
    return GetCollection()->GetAt(m_forwardIndex);
}

vekMove* vekMoveIT::Get() const
{
    return GetCollection()->GetAt(GetPosition());
}

vekString vekMoveIT::Describe() const
{
    const vekMove* move = GetMove();
    vekString text;
    text.Format("%d : %s", GetPosition(), move ? move->GetTypeName() : "");
    return text;
}
