// The scene reader on any text: parsed as a scene file is, then read into a screen's look and
// its UI tree, every handler the file names bound so the elements' checks all run.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "host/ui/SceneFile.h"
#include "host/ui/UiTree.h"

using namespace vellary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json scene = nlohmann::json::parse(data, data + size, nullptr, false);
    if (scene.is_discarded()) return 0;
    host::ScreenLook look;
    std::string error;
    host::ReadScreenLook(scene, look, error);
    host::HandlerTable handlers;
    if (scene.is_object() && scene.contains("elements") && scene["elements"].is_array()) {
        for (const nlohmann::json& e : scene["elements"])
            if (e.is_object() && e.contains("handler") && e["handler"].is_string())
                handlers[e["handler"].get<std::string>()] = [] {};
    }
    host::UiTree ui;
    ui.Load(scene, handlers, {}, &error);
    return 0;
}
