/*
 * Collects received moves in order of arrival. With nothing received, GetLastMove asks for index
 * -1, which the list answers with null.
 */
#include "vekMoveHandler.h"

#include "vekMove.h"

vekMoveHandler::vekMoveHandler() = default;

vekMoveHandler::~vekMoveHandler() = default;

void vekMoveHandler::AddMove(const vekMove& move)
{
    m_moves.Add(move);
}

const vekMove* vekMoveHandler::GetLastMove() const
{
    return m_moves.GetAt(m_moves.GetCount() - 1);
}
