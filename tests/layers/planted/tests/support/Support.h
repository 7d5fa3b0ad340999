/*
 * Declares the support width that core's test program compares with core's base width.
 */
#pragma once

int supportWidth();
