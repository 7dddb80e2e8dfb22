/*
 * Defines construction and destruction of an event sink that adds no behaviour of its own.
 */
#include "zolServerEvents.h"

zolServerEvents::zolServerEvents() = default;

zolServerEvents::~zolServerEvents() = default;
