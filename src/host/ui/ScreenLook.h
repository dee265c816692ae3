#pragma once

#include "host/Canvas.h"
#include "host/Scene.h"

namespace vellary::host {

// A screen's 3D view as its scene file gives it. The game moves only the camera's position;
// the look direction stays as the file says.
struct ScreenLook {
    bool hasWorld = false;   // "world": "Lane" - the lane is built under the UI
    bool hasCamera = false;  // the file places the camera; else the lane's own spot
    Vec3 cameraPosition = kCameraHome;
    Vec3 cameraLookAt{0, -0.5f, 0};       // world point the camera faces
    float fov = 60;                       // vertical, degrees
    Color background = kBackgroundColor;  // clear colour when there is no world
};

}  // namespace vellary::host
