#pragma once

// A core header that climbs to a subsystem: the include check must refuse it. Nothing builds
// this file; LayerIncludes.ACoreFileIncludingASubsystemFailsTheCheck hands it to the check.
#include "core/util/QNColor.h"
#include "sites/HomePageViewController.h"
