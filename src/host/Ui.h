#pragma once

#include <string>

#include "host/Types.h"

namespace vellary::host {

// The 2D layer drawn over the 3D view, on the 720 × 1280 canvas (origin bottom-left).
class Ui {
  public:
    virtual ~Ui() = default;

    // An invalid element when nothing matches.
    virtual Element FindByTag(const std::string& tag) const = 0;
    virtual Element FindByName(const std::string& name) const = 0;

    virtual void SetActive(Element e, bool active) = 0;
    virtual bool IsActive(Element e) const = 0;
    virtual void SetText(Element e, const std::string& text) = 0;
    virtual std::string Text(Element e) const = 0;
    // An image's colour, or a text's colour for a text element.
    virtual void SetColor(Element e, Color color) = 0;
    virtual Color GetColor(Element e) const = 0;
    // Canvas pixels.
    virtual void SetSize(Element e, float width, float height) = 0;
    // Degrees about the axis out of the screen, counter-clockwise positive.
    virtual void SetRotation(Element e, float degrees) = 0;
    virtual void SetScale(Element e, float scale) = 0;
};

}  // namespace vellary::host
