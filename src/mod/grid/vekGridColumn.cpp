/*
 * Defines the column description's defaulted virtual destructor outside the header.
 */
#include "vekGridColumn.h"

vekGridColumn::~vekGridColumn() = default;
