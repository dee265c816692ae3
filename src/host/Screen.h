#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Host.h"

namespace vellary::host {

// A screen's public button handlers by name ("NoBtnClk"); scene files bind buttons to them.
using HandlerTable = std::map<std::string, std::function<void()>>;

// One controller per screen, created when the screen loads and destroyed with it.
class ScreenController {
  public:
    explicit ScreenController(Host& host) : host_(host) {}
    virtual ~ScreenController() = default;
    ScreenController(const ScreenController&) = delete;
    ScreenController& operator=(const ScreenController&) = delete;

    // Once when the screen is created (after its scene file is loaded).
    virtual void Create() {}
    // Once after Create and before Setup, when the screen opens with an argument: what the
    // screen it was pushed over handed it (System::PushScreen), or the first screen's given by
    // the command.
    virtual void Opened(const std::any& /*argument*/) {}
    // Once before the first frame: find elements, read saved state, build the lane.
    virtual void Setup() {}
    // Every displayed frame.
    virtual void Update() {}
    // The player switched away and may never come back (a page hidden or closed): what would be
    // lost is kept now; the screen goes on as it was if they return.
    virtual void Hidden() {}
    virtual HandlerTable Handlers() { return {}; }
    // Tags the controller looks up; a scene file that lacks one is an error a test catches.
    virtual std::vector<std::string> RequiredTags() const { return {}; }
    // A press of A, Space or Enter where no button takes it is a touch on the screen's lane
    // (the play screens): the focus ring goes away once it has pressed a button and no dialog
    // is left up, so that they throw again.
    virtual bool TouchesTheLane() const { return false; }

  protected:
    Host& host_;
};

}  // namespace vellary::host
