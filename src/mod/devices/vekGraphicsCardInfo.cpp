/*
 * Asks the platform for the OpenGL vendor and renderer strings and judges each separately, so a
 * known vendor can stand beside a model that could not be determined.
 */
#include "vekGraphicsCardInfo.h"

#include "vekString.h"
#include "vekUtils.h"

#include "plGraphicsInfo.h"

#include <string>

void GetGraphicsCardInfo(vekString& vendor, vekString& model)
{
    std::string vendorText;
    std::string rendererText;
    platform::GraphicsInfo::GetOpenGLStrings(vendorText, rendererText);
    const vekString unknown = Translate("Could not be determined");
    vendor = vendorText.empty() ? unknown : vekString(vendorText.c_str());
    model = rendererText.empty() ? unknown : vekString(rendererText.c_str());
}
