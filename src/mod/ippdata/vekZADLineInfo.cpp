/*
 * Supplies the out-of-line construction and copying of a scan line record and asks a new vekConfig
 * for the logging switch on each call.
 */
#include "vekZADLineInfo.h"

#include "vekConfig.h"

vekZADLineInfo::vekZADLineInfo() : m_surfaceNormal(0.0, 0.0, 0.0)
{
}

vekZADLineInfo::vekZADLineInfo(const vekZADLineInfo& other) = default;
vekZADLineInfo& vekZADLineInfo::operator=(const vekZADLineInfo& other) = default;
vekZADLineInfo::~vekZADLineInfo() = default;

bool vekZADLineInfo::IsLoggingOn()
{
    const vekConfig config;
    return config.ReadSectionBool("ZADLogging", "Log", false);
}
