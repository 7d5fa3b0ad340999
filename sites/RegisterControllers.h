#pragma once

namespace sites {

// Registers every screen of sites and booking with ui::ControllerRegistry under its class name,
// so that a layer below opens them by name (start-up the home page and the office locations,
// the developer's launcher the booking and visit forms).
// The program calls it once before it launches.
void registerControllers();

}  // namespace sites
