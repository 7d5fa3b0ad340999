#pragma once

// Planted for the include check's test, never built: a file beside the one including it as
// "./sites/Beside.h", which the include therefore reaches without the source root.
