/*
 * Empty default bodies: a derived handler overrides a few of them, and the others can still be
 * called on it without effect.
 */
#include "vekDlgKeypadHandler.h"

void vekDlgKeypadHandler::OnShown()
{
}

void vekDlgKeypadHandler::OnHidden()
{
}

void vekDlgKeypadHandler::OnAccepted()
{
}

void vekDlgKeypadHandler::OnEvent()
{
}

void vekDlgKeypadHandler::OnCleared()
{
}

void vekDlgKeypadHandler::OnKey(const vekKeyPadState&)
{
}

void vekDlgKeypadHandler::OnTextChanged(const vekKeyPadState&)
{
}

void vekDlgKeypadHandler::OnClosing()
{
}

vekDlgKeypadHandler::~vekDlgKeypadHandler() = default;
