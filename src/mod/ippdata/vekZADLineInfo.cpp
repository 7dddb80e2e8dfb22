#include "vekZADLineInfo.h"

vekZADLineInfo::vekZADLineInfo() : m_surfaceNormal(0.0, 0.0, 0.0)
{
}

vekZADLineInfo::vekZADLineInfo(const vekZADLineInfo& other) = default;
vekZADLineInfo& vekZADLineInfo::operator=(const vekZADLineInfo& other) = default;
vekZADLineInfo::~vekZADLineInfo() = default;
