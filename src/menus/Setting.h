#pragma once

#include <memory>
#include <string>

#include "host/Screen.h"
#include "host/Tasks.h"

namespace vellary::menus {

// The help and information screen: four links handed to the system's browser or store app,
// and a share button that opens the phone's share sheet with an invitation to the game.
class Setting : public host::ScreenController {
  public:
    explicit Setting(host::Host& host);

    void Create() override;
    void Update() override;
    host::HandlerTable Handlers() override;

    void HelpButtonClick();
    void MoreAppsButtonClick();
    void UpdateButtonClick();
    void PolicyButtonClick();
    void ShareButtonClick();

    // The shared message: its subject and, as its text, the game's store listing.
    const std::string subject;
    const std::string body;

    host::JavaBridge& Java() { return host_.java; }

  private:
    // A fresh share task bound to this screen; the host runs it.
    std::shared_ptr<host::StepwiseTask> ShareAndroidText();
};

}  // namespace vellary::menus
