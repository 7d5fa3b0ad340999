/*
 * Declares core's base width, which sites, members, support and core's test read.
 */
#pragma once

int baseWidth();
