/*
 * Out-of-line virtual destructor, letting sources be deleted through a base pointer.
 */
#include "ofClockSource.h"

ofClockSource::~ofClockSource() = default;
