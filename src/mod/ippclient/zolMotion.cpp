/*
 * Sends moves and touches to the server and keeps the last position it reported. Commands go back
 * through the owning interface inside a command group, so a call such as Execute ends up in GoTo
 * or PtMeas here again. Reading takes two steps: ReadPosition asks and waits, and the answer comes
 * in through OnPositionReport, which stores it before GetPosition copies it. The stored position
 * stays in millimetres; only the copy handed out is converted.
 */
#include "zolMotion.h"
#include "zolGroupGuard.h"
#include "zolServerInterface.h"

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxGotoCmd.h"
#include "vekIPPRxPtMeasCmd.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekNLSNeutralNumbers.h"
#include "vekServerEvents.h"
#include "vekUnits.h"
#include "vekVector.h"

#include <cmath>

zolMotion::zolMotion(zolServerInterface& owner) : m_owner(owner), m_position(std::make_unique<vekMove>())
{
}

zolMotion::~zolMotion() = default;

bool zolMotion::GoTo(const vekMove& move, int option)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    const bool sent = m_owner.SendBuilt("GoTo", vekIPPRxGotoCmd().BuildArguments(move, option), false);
    return sent;
}

bool zolMotion::PtMeas(const vekMove& move)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    const bool sent = m_owner.SendBuilt("PtMeas", vekIPPRxPtMeasCmd().BuildArguments(move), false);
    return sent;
}

bool zolMotion::Execute(const vekMoveCO& moves)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    bool sent = true;
    for (int i = 0; i < moves.GetCount(); ++i)
    {
        const vekMove* move = moves.GetAt(i);
        if (move == nullptr)
            continue;
        const bool one =
            move->IsMeasuringMove() ? m_owner.PtMeasMove(*move) : m_owner.GoToMove(*move, vekIPPRxGotoCmd::ALIGN_HEAD_ANGLES);
        // The move has been sent before this runs, so one failure makes the answer false without
        // stopping the moves after it.
        sent = sent && one;
    }
    // Emptied only after the loop: the list being walked may be the interface's own, as GetMoves
    // hands out a reference to it.
    m_owner.ClearMoves();
    return sent;
}

bool zolMotion::SameOrientation(const vekHeadOrientation& a, const vekHeadOrientation& b)
{
    return std::fabs(a.GetA() - b.GetA()) <= 1e-9 && std::fabs(a.GetB() - b.GetB()) <= 1e-9;
}

bool zolMotion::OrientHead(const vekHeadOrientation& orientation, int option)
{
    {
        zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
        const vekMove move(vekMove::AUTO_INTERMEDIATE, orientation);
        // No GoTo goes out when both angles are within 1e-9 of the last reported ones; the
        // position is still read again.
        if (!SameOrientation(orientation, m_position->GetHeadOrientation()))
            m_owner.GoToText(vekIPPRxGotoCmd().BuildArguments(move, option), true);
        if (m_owner.GetErrorNumber() == 0)
            m_owner.GetPosition(true);
    }
    return m_owner.GetErrorNumber() == 0;
}

vekMove zolMotion::GetPosition(bool refresh)
{
    {
        zolGroupGuard group(m_owner);
        if (refresh)
            m_owner.ReadPosition();
    }
    vekMove position(*m_position);
    const vekCoordinate& mm = m_position->GetPosition();
    position.SetPosition(vekCoordinate(vekUnits::FromMM(mm.GetX()), vekUnits::FromMM(mm.GetY()), vekUnits::FromMM(mm.GetZ())),
                         m_position->GetMoveMachine());
    return position;
}

void zolMotion::ReportPosition()
{
    vekMove position;
    {
        zolGroupGuard group(m_owner);
        position = m_owner.GetPosition(true);
    }
    if (m_owner.GetEvents() != nullptr)
        m_owner.GetEvents()->OnPositionChanged(position);
}

bool zolMotion::Synchronise(double x, double y, double z, double r, bool withR)
{
    zolGroupGuard group(m_owner);
    const int decimals = zolServerInterface::LENGTH_DECIMALS;
    vekString arguments;
    {
        // Lives just for the formatting; its scope ends before the command goes out.
        vekNLSNeutralNumbers neutral;
        arguments.Format("X(%.*lf), Y(%.*lf), Z(%.*lf)", decimals, vekUnits::ToMM(x), decimals, vekUnits::ToMM(y), decimals,
                         vekUnits::ToMM(z));
        if (withR)
        {
            vekString rotary;
            rotary.Format(", R(%.*lf)", decimals, r);
            arguments += rotary;
        }
    }
    m_owner.Send("JQSynchronise", arguments, true);
    m_owner.ResetErrorStatus();
    return true;
}

void zolMotion::OnPositionReport(const vekMove& move)
{
    // A report equal to the stored position ends here, so a repeated answer raises no event.
    if (move == *m_position)
        return;
    *m_position = move;
    if (m_owner.GetEvents() != nullptr)
        m_owner.GetEvents()->OnPositionChanged(move);
}

bool zolMotion::SetHeadReferenceAxes(const vekVector& a, const vekVector& b)
{
    vekVector c;
    // All the tests come before the mount is touched. For a = (0,0,1) and b = (1,0,0) the
    // secondary vector b x a is (0,-1,0).
    if (!a.IsValid() || !b.IsValid() || a.IsParallel(b) || !b.CrossProduct(a, c))
        return false;
    vekHeadOrientation::Mount mount = vekHeadOrientation::GetMount();
    mount.m_aAxis = a;
    mount.m_bAxis = b;
    mount.m_secondary = c;
    vekHeadOrientation::SetMount(mount);
    return true;
}
