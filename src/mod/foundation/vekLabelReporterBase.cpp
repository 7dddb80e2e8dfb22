/*
 * Defines the virtual destructor that label text implementations share.
 */
#include "vekLabelReporterBase.h"

vekLabelReporterBase::~vekLabelReporterBase() = default;
