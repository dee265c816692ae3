#pragma once

namespace vellary::host {

// World settings. The game's forces are written for a 0.02 s tick; the tick is cut into
// substeps for accuracy (more substeps: steadier pins, more cost).
struct PhysicsDef {
    float gravity = -9.81f;   // units/s^2 along y
    float tick = 0.02f;       // seconds; the game's physics tick
    int substepsPerTick = 2;  // 1/100 s steps: the rack stands, nothing tunnels
    // A tick that begins with a pin flying faster than fastPinSpeed is cut finer: a pin that
    // moves a fair part of its belly in one step passes into the pin it meets before the
    // contact stops it. Only the moment the ball drives into the rack needs it.
    // At 1/100 s throughout, pins passed into each other in one roll in nine; at 1/200 s while
    // a pin flies, in one in seventy, for a tenth more work than 1/100 s (1/150 s throughout:
    // a half more).
    int fastSubstepsPerTick = 4;
    float fastPinSpeed = 6;  // units/s
    // Sequential-impulse iterations per substep. Six let a full-power ball sink into the pin
    // it meets; eight saved a roll under 2 % of its instructions.
    int solverIterations = 10;
    // Above 0, the solver ends a substep's iterations early once the squared change of its
    // impulses, summed over every contact, falls below this (0: every iteration runs). At
    // 0.001 a pocket roll took a tenth fewer instructions, but the carry no longer rose with
    // the entry angle (78 / 80 / 70 % at 2-3 / 4-5 / 5-7 degrees): pins that grip each other
    // along the diagonals need every iteration.
    float solverResidual = 0;
    // A body whose speeds stay below these for sleepTime seconds falls asleep (with its
    // island); a sleeping body costs nothing until something touches it.
    bool sleeping = true;
    float linearSleepSpeed = 0.1f;   // units/s
    float angularSleepSpeed = 0.2f;  // rad/s
    // A pin lying still on the deck sleeps after this long; half of 0.3 s cuts a fifth of a
    // roll's instructions and the racked pins still stand.
    float sleepTime = 0.15f;  // seconds
    // A ball or pin that rests in the pit can never come back onto the deck: once it has been
    // slower than these for pitRestTime it leaves the simulation (still drawn, where it lies).
    bool retireInPit = true;
    float pitRestSpeed = 0.15f;        // units/s
    float pitRestAngularSpeed = 0.6f;  // rad/s
    float pitRestTime = 0.1f;          // seconds
    // Contacts this far apart or closer count as touching for the collision-enter events.
    float touchDistance = 0.005f;  // units
};

}  // namespace vellary::host
