#pragma once

// The frame loop and the screen registry: owns the shared host services (PhysicsScene, UiTree,
// DiskFiles, offline ads, java bridge, tasks, system) and the current screen's controller, and
// runs one frame in the order below. Both backends drive it the same way:
//
//   Game game(backend, options);      // loads options.firstScreen (default "MainMenu")
//   while (!game.QuitRequested() && backend.BeginFrame()) game.Frame();
//
// Frame order:
//   1. physics advances by the frame's delta time in whole 0.02 s ticks; collision-enter
//      listeners run
//   2. input: a button's handler runs when a press that began on it is released on it; the
//      touch is still visible to the screen's per-frame routine
//   3. the screen's per-frame routine
//   4. the backend draws the frame
//   5. stepwise tasks waiting for the end of the frame resume
//   6. a screen load asked for during the frame happens: the old controller and everything it
//      made are destroyed, the new screen is created and set up before its first frame
//
// The owner of the headless host fills in the declaration here.
