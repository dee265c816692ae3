#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/Screen.h"
#include "host/ui/ScreenLook.h"
#include "host/ui/UiElement.h"

namespace vellary::host {

// The UI part of a parsed scenes/<Screen>.json: elements in draw order with fresh handles.
struct SceneElements {
    std::string screen;
    std::vector<UiElement> elements;
};

// Reads and checks the elements: known kinds, well-typed fields, unique tags, known parents
// (no cycles), buttons bound to handlers the controller has, every required tag present.
// False with a message naming the screen and the element on the first fault.
bool ReadSceneElements(const nlohmann::json& scene, const HandlerTable& handlers,
                       const std::vector<std::string>& requiredTags, SceneElements& out,
                       std::string& error);

// The camera, world and background of a scene file; defaults for what it leaves out.
// False with a message when a given field is malformed.
bool ReadScreenLook(const nlohmann::json& scene, ScreenLook& out, std::string& error);

// An element's fields as the script dump shows them (without "shown" and "parent").
nlohmann::json ElementToJson(const UiElement& el);

// A float as the shortest decimal that reads back as the same float (0.31f dumps as 0.31,
// not 0.3100000023841858), so dumps read as the scene file wrote them.
double CleanNumber(float value);

}  // namespace vellary::host
