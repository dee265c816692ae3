#include "app/WindowSound.h"

#if VELLARY_HAS_WINDOW
#include "app/GameLoop.h"
#include "host/sdl/SdlBackend.h"

namespace vellary::app {

void ConnectSound(host::SdlBackend& backend, const GameLoop& game) {
    backend.Sound().SetSourceLookup([&game](host::Element e) {
        if (const host::UiElement* element = game.Ui().Get(e))
            return host::SoundSource{element->clip, element->loop, element->volume};
        return host::SoundSource{game.Physics().ClipOf(e)};
    });
}

}  // namespace vellary::app
#endif
