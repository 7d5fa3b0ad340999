#pragma once

namespace community {

// Registers every screen of the community with ui::ControllerRegistry under its class name, so
// that a layer below opens them by name (start-up the events and headlines tab roots, the scan
// button the scanner, the developer's launcher the repair report).
// The program calls it once before it launches.
void registerControllers();

}  // namespace community
