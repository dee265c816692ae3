#pragma once

#include "host/Types.h"

namespace vellary::host {

// One id space for every element the host makes (3D bodies, UI elements, the camera), so a
// handle names one thing and audio can find the source of any element. Ids are never reused.
Element NewElement();

}  // namespace vellary::host
