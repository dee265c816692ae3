#pragma once

#include "host/Ads.h"
#include "host/Audio.h"
#include "host/Files.h"
#include "host/Input.h"
#include "host/JavaBridge.h"
#include "host/Scene.h"
#include "host/System.h"
#include "host/Tasks.h"
#include "host/Ui.h"

namespace vellary::host {

// Everything a screen may ask of the platform. The backend owns the services and outlives
// every screen; controllers keep the reference for their lifetime.
struct Host {
    Scene& scene;
    Ui& ui;
    Audio& audio;
    Input& input;
    System& system;
    Files& files;
    Ads& ads;
    JavaBridge& java;
    Tasks& tasks;
};

}  // namespace vellary::host
