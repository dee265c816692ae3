#pragma once

// The Bullet world behind the Scene interface, shared by the window and the headless host.
// Owns every 3D element (ball, pins, lane pieces, camera) and their bodies.
//
// Host-side API (not seen by game code) used by the frame loop, the renderer and the tools:
//   LoadLane(json)      static lane geometry from scenes/Lane.json
//   Advance(dt)         runs whole 0.02 s ticks (time accumulator), then dispatches
//                       collision-enter listeners
//   Clear()             destroys every element a screen made (screen unload)
//   ForEachVisible(fn)  what the renderer draws: kind, world transform, colour, scale
//   StaticPieces()      the lane pieces with their kind (lane, gutter, pit, wall, curtain)
//   PinProfile()        the turned pin profile, so the renderer draws the hull physics uses
//   ClipOf(e)           the sound clip the element's source carries ("" when none)
//   StateHash()         hash of every body's transform (determinism tests)
//
// The owner of the physics work fills this header in; the names above are the contract the
// renderer and the frame loop code against.
