#pragma once
// A position handler that keeps copies of the moves it receives.

#include "vekMoveCO.h"
#include "vekPositionHandler.h"

class vekMoveHandler : public vekPositionHandler
{
public:
    vekMoveHandler();
    ~vekMoveHandler() override;
    void AddMove(const vekMove& move) override;
    // The last move received; null before any.
    const vekMove* GetLastMove() const;
    const vekMoveCO& GetMoves() const { return m_moves; }

private:
    vekMoveCO m_moves;
};
