/*
 * Declares the site width and brings in core's header, so any includer also sees baseWidth.
 */
#pragma once

#include "core/Base.h"

int siteWidth();
