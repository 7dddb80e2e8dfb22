/*
 * By default a walk descends into every subfolder and counts no file as found; a handler overrides
 * either answer.
 */
#include "vekFileFinderHandler.h"

bool vekFileFinderHandler::HandleDirectory(const vekString&)
{
    return true;
}

bool vekFileFinderHandler::HandleFile(const vekString&)
{
    return false;
}

vekFileFinderHandler::~vekFileFinderHandler() = default;

vekString vekFileFinderHandler::SetDirectory(const char* folder)
{
    vekString previous(m_directory);
    m_directory = folder;
    return previous;
}
