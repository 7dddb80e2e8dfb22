/*
 * Deletes the renderer here, where the display object's header is included.
 */
#include "vekDBRendering.h"

#include "vekDBDisplayObject.h"

vekDBRendering::vekDBRendering(vekDBDisplayObject* renderer) : m_renderer(renderer)
{
}

vekDBRendering::~vekDBRendering() = default;
