#pragma once

namespace core {

// Registers every screen of the core with ui::ControllerRegistry under its class name. Every
// layer links core and makes these screens directly; they are registered all the same, so that
// any screen of the app can be made by name.
// The program calls it once before it launches.
void registerControllers();

}  // namespace core
