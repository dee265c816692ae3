#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/Input.h"
#include "host/Screen.h"
#include "host/Ui.h"
#include "host/ui/UiElement.h"

namespace vellary::host {

// The UI element tree of the current screen, in memory, loaded from scenes/<Screen>.json;
// implements the Ui interface and is shared by the window and the headless host.
// Element handles come from the shared id space and die with Clear() (or the next Load).
// Calls with an unknown or dead handle are ignored (reads give defaults).
class UiTree : public Ui {
  public:
    // --- Ui --------------------------------------------------------------------------------
    Element FindByTag(const std::string& tag) const override;
    Element FindByName(const std::string& name) const override;
    void SetActive(Element e, bool active) override;
    bool IsActive(Element e) const override;
    void SetText(Element e, const std::string& text) override;
    std::string Text(Element e) const override;
    void SetColor(Element e, Color color) override;
    Color GetColor(Element e) const override;
    void SetSize(Element e, float width, float height) override;
    void SetRotation(Element e, float degrees) override;
    void SetScale(Element e, float scale) override;

    // --- Host side -------------------------------------------------------------------------
    // Builds the elements of a parsed scene file, replacing what was there. Buttons bind to
    // handlers by name. A malformed element, an unknown handler, a duplicate tag, an unknown
    // parent or a missing required tag is an error: nothing is loaded, false is returned and
    // error names the screen and the element.
    bool Load(const nlohmann::json& scene, const HandlerTable& handlers,
              const std::vector<std::string>& requiredTags = {}, std::string* error = nullptr);
    // Drops every element (screen unload).
    void Clear();
    // The screen name the scene file gave ("" when none).
    const std::string& ScreenName() const { return screen_; }

    // Every element in draw order: file order, children right after their parent.
    const std::vector<UiElement>& Elements() const { return elements_; }
    const UiElement* Get(Element e) const;
    // Active and every parent active: drawn and touchable.
    bool IsShown(Element e) const;

    // Feeds the frame's first touch: a press that begins on a shown button runs the button's
    // handler when it is released over the same button (and the button is still shown). The
    // input is only read, so the screen's own touch polling sees the same touch.
    void HandleTouch(const Input& input);
    // The button a press is held on while the finger is over it (drawn darker); none otherwise.
    Element PressedButton() const;
    // Counts the changes of what the tree shows: every set that changed a value, a load, a
    // clear, the held button. Equal counts mean the same elements, drawn the same way; the
    // count is shared by every tree, so a new screen's tree never repeats the old one's.
    std::uint64_t Revision() const { return revision_; }

    // --- The gamepad's focus ring ---
    // The button the ring is on: none until the D-pad first moves it, and none again while that
    // button is hidden (a panel closed) or under a dialog, so A is a touch on the lane once
    // more. A shown dialog keeps the ring on its own buttons.
    Element Focused() const;
    // Moves the ring to the nearest shown button that way (dx, dy each -1, 0 or 1, y up the
    // canvas); the first move puts it on the shown dialog's default button, or where there is
    // none on the shown button highest up (leftmost among equals). False when there is none to
    // move to: the ring stays.
    bool MoveFocus(int dx, int dy);
    // Tab (step 1) and Shift+Tab (step -1): the ring goes to the next or the previous shown
    // button in reading order (rows from the top, each from the left), round at the ends; the
    // first step starts where the first move would. False when no button is shown.
    bool StepFocus(int step);
    // A dialog is shown.
    bool DialogShown() const { return TopDialog() >= 0; }
    // The shown dialog's default button (its safe and main choice); none without one.
    Element DefaultButton() const;
    // Runs the default button's handler, as a tap would; false when there is none.
    bool PressDefault();
    // Runs the focused button's handler, as a tap on it would. False when nothing is focused.
    bool PressFocused();
    // Puts the ring away (a touch on the lane, the right trigger): none until the D-pad moves it.
    void ClearFocus();
    // Runs the handler of the first shown button that calls it, as a tap would; false when no
    // such button is shown, or only under a shown dialog.
    bool PressShownHandler(const std::string& handler);

    // A button by its tag, its name or the handler it calls, in that order; none when missing.
    Element FindButton(const std::string& key) const;
    // The element's sound clip ("" when none).
    std::string ClipOf(Element e) const;
    // The elements as the script dump shows them, in draw order.
    nlohmann::json ToJson() const;

  private:
    UiElement* Find(Element e);
    template <typename T>
    void Change(Element e, T UiElement::*field, const T& value);
    void TrackTouch(const Input& input);
    int IndexOf(Element e) const;
    Element TopButtonAt(float x, float y) const;
    // The last shown dialog in draw order (-1: none), and whether an element is drawn above it.
    int TopDialog() const;
    bool AboveDialog(Element e) const;
    bool Run(Element button);
    // The buttons the ring may go to now: shown, bound, not under a dialog; in draw order.
    std::vector<const UiElement*> Focusable() const;
    // Where the ring goes first: the default button, else the highest (leftmost among equals).
    const UiElement* FirstFocus() const;

    std::string screen_;
    std::vector<UiElement> elements_;
    std::unordered_map<std::uint32_t, int> index_;  // element id -> index in elements_
    std::unordered_map<std::string, Element> byTag_;
    std::unordered_map<std::string, Element> byName_;  // first element of each name
    std::unordered_map<std::uint32_t, std::function<void()>> handlers_;  // button -> handler
    Element pressed_;           // where the current press began; none when no press
    bool pressedOver_ = false;  // the finger is over that button now
    Element focus_;             // the gamepad's focus ring
    std::uint64_t revision_ = 0;
};

}  // namespace vellary::host
