/*
 * Defines the destructor of the class joining label output with a listener collection.
 */
#include "vekLabelReporter.h"

vekLabelReporter::~vekLabelReporter() = default;
