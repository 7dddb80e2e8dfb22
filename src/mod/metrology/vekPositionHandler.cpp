/*
 * Holds the handler base's destructor and its default point, built on first use.
 */
#include "vekPositionHandler.h"

#include "vekVPoint.h"

const vekVPoint& vekPositionHandler::GetDefaultPoint()
{
    static const vekVPoint point;
    return point;
}

vekPositionHandler::~vekPositionHandler() = default;
