#pragma once

namespace meetings {

// Registers every screen of meeting rooms and services with ui::ControllerRegistry under its
// class name, so that a layer below opens them by name (start-up the services tab root, the
// developer's launcher the meeting-room search).
// The program calls it once before it launches.
void registerControllers();

}  // namespace meetings
