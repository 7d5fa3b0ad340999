#pragma once

namespace member {

// Registers every screen of the member centre with ui::ControllerRegistry under its class name,
// so that a layer below opens them by name (start-up the member centre's tab root).
// The program calls it once before it launches.
void registerControllers();

}  // namespace member
