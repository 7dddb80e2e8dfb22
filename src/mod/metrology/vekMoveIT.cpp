#include "vekMoveIT.h"

#include "vekMove.h"
#include "vekMoveCO.h"

vekMoveIT::vekMoveIT(vekMoveCO& collection, int mode) : vekIterator(&collection, mode)
{
}

vekMoveIT::~vekMoveIT() = default;

vekMove* vekMoveIT::GetMove() const
{
    return static_cast<vekMoveCO*>(GetContainer())->GetAt(m_forwardIndex);
}

vekMove* vekMoveIT::Get() const
{
    return static_cast<vekMoveCO*>(GetContainer())->GetAt(GetPosition());
}

vekString vekMoveIT::Describe() const
{
    const vekMove* move = GetMove();
    vekString text;
    text.Format("%d : %s", GetPosition(), move ? move->GetTypeName() : "");
    return text;
}
