/*
 * Makes a short-lived OpenGL context on an offscreen surface and copies two driver strings out of
 * it.
 */
#include "plGraphicsInfo.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QGuiApplication>

namespace platform {

void GraphicsInfo::GetOpenGLStrings(std::string& vendor, std::string& renderer)
{
    // Cleared first, so an early return leaves both empty.
    vendor.clear();
    renderer.clear();
    if (QGuiApplication::instance() == nullptr)
        return;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return;
    // Usable only while the context is current, hence after makeCurrent.
    QOpenGLFunctions* functions = context.functions();
    const auto* vendorText = reinterpret_cast<const char*>(functions->glGetString(GL_VENDOR));
    const auto* rendererText = reinterpret_cast<const char*>(functions->glGetString(GL_RENDERER));
    // A null glGetString result must not reach std::string.
    if (vendorText != nullptr)
        vendor = vendorText;
    if (rendererText != nullptr)
        renderer = rendererText;
    context.doneCurrent();
}

} // namespace platform
