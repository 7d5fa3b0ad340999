#pragma once

namespace orders {

// Registers every screen of orders and payment with ui::ControllerRegistry under its class
// name, so that a layer below can open them by name.
// The program calls it once before it launches.
void registerControllers();

}  // namespace orders
