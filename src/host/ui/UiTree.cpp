#include "host/ui/UiTree.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/core/ElementIds.h"
#include "host/ui/SceneFile.h"

namespace vellary::host {

using nlohmann::json;

namespace {

// One count for every tree, so a tree loaded in place of another never repeats its number.
std::uint64_t NextRevision() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

// --- Ui -------------------------------------------------------------------------------------

Element UiTree::FindByTag(const std::string& tag) const {
    const auto it = byTag_.find(tag);
    return it == byTag_.end() ? Element{} : it->second;
}

Element UiTree::FindByName(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? Element{} : it->second;
}

// Each set changes the element only when the value differs, and only then counts as a change
// of the tree: a screen that writes the same score every frame leaves the picture standing.
template <typename T>
void UiTree::Change(Element e, T UiElement::*field, const T& value) {
    UiElement* el = Find(e);
    if (!el || el->*field == value) return;
    el->*field = value;
    revision_ = NextRevision();
}

void UiTree::SetActive(Element e, bool active) {
    Change(e, &UiElement::active, active);
}

bool UiTree::IsActive(Element e) const {
    const auto* el = Get(e);
    return el && el->active;
}

void UiTree::SetText(Element e, const std::string& text) {
    Change(e, &UiElement::text, text);
}

std::string UiTree::Text(Element e) const {
    const auto* el = Get(e);
    return el ? el->text : std::string();
}

void UiTree::SetColor(Element e, Color color) {
    Change(e, &UiElement::color, color);
}

Color UiTree::GetColor(Element e) const {
    const auto* el = Get(e);
    return el ? el->color : Color{};
}

void UiTree::SetSize(Element e, float width, float height) {
    Change(e, &UiElement::size, Vec2{width, height});
}

void UiTree::SetRotation(Element e, float degrees) {
    Change(e, &UiElement::rotation, degrees);
}

void UiTree::SetScale(Element e, float scale) {
    Change(e, &UiElement::scale, scale);
}

// --- Loading --------------------------------------------------------------------------------

bool UiTree::Load(const json& scene, const HandlerTable& handlers,
                  const std::vector<std::string>& requiredTags, std::string* error) {
    Clear();
    SceneElements read;
    std::string why;
    if (!ReadSceneElements(scene, handlers, requiredTags, read, why)) {
        if (error) *error = why;
        return false;
    }
    screen_ = read.screen;
    elements_ = std::move(read.elements);
    revision_ = NextRevision();
    for (int i = 0; i < static_cast<int>(elements_.size()); ++i) {
        const auto& el = elements_[i];
        index_[el.id.id] = i;
        if (!el.tag.empty()) byTag_[el.tag] = el.id;
        if (!el.name.empty()) byName_.emplace(el.name, el.id);
        if (!el.handler.empty()) handlers_[el.id.id] = handlers.at(el.handler);
    }
    return true;
}

void UiTree::Clear() {
    screen_.clear();
    elements_.clear();
    index_.clear();
    byTag_.clear();
    byName_.clear();
    handlers_.clear();
    pressed_ = {};
    pressedOver_ = false;
    focus_ = {};
    revision_ = NextRevision();
}

// --- Host side ------------------------------------------------------------------------------

int UiTree::IndexOf(Element e) const {
    const auto it = index_.find(e.id);
    return it == index_.end() ? -1 : it->second;
}

const UiElement* UiTree::Get(Element e) const {
    const int i = IndexOf(e);
    return i < 0 ? nullptr : &elements_[i];
}

UiElement* UiTree::Find(Element e) {
    const int i = IndexOf(e);
    return i < 0 ? nullptr : &elements_[i];
}

bool UiTree::IsShown(Element e) const {
    // Parent chains are short and acyclic (the reader refuses cycles).
    for (const UiElement* el = Get(e); el; el = Get(el->parent))
        if (!el->active) return false;
    return Get(e) != nullptr;
}

int UiTree::TopDialog() const {
    for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i)
        if (elements_[i].modal && IsShown(elements_[i].id)) return i;
    return -1;
}

bool UiTree::AboveDialog(Element e) const {
    // A dialog's own elements follow it: children come right after their parent.
    return IndexOf(e) > TopDialog();
}

Element UiTree::TopButtonAt(float x, float y) const {
    // Later elements are drawn over earlier ones, so the last shown button under the finger
    // is the one it lands on; a shown dialog covers everything drawn before it.
    const int dialog = TopDialog();
    for (int i = static_cast<int>(elements_.size()) - 1; i > dialog; --i) {
        const UiElement& el = elements_[i];
        if (el.kind == UiKind::Button && el.Contains(x, y) && IsShown(el.id)) return el.id;
    }
    return {};
}

void UiTree::HandleTouch(const Input& input) {
    // The button held down is drawn darker: a change of it is a change of the tree.
    const Element heldBefore = PressedButton();
    TrackTouch(input);
    if (PressedButton() != heldBefore) revision_ = NextRevision();
}

void UiTree::TrackTouch(const Input& input) {
    if (input.TouchCount() <= 0) {
        pressed_ = {};
        pressedOver_ = false;
        return;
    }
    const Touch touch = input.GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            pressed_ = TopButtonAt(touch.x, touch.y);
            pressedOver_ = static_cast<bool>(pressed_);
            // A touch on the lane puts the gamepad's ring away: A is a touch on the lane again.
            if (!pressed_) ClearFocus();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            const auto* el = Get(pressed_);
            pressedOver_ = el && el->Contains(touch.x, touch.y) && IsShown(pressed_);
            break;
        }
        case TouchPhase::Ended: {
            const Element button = pressed_;
            const auto* el = Get(button);
            const bool fire =
                el && el->Contains(touch.x, touch.y) && IsShown(button) && AboveDialog(button);
            pressed_ = {};
            pressedOver_ = false;
            if (fire) {
                const auto it = handlers_.find(button.id);
                if (it != handlers_.end()) {
                    // A copy: the handler may change the tree it came from.
                    const std::function<void()> handler = it->second;
                    handler();
                }
            }
            break;
        }
        case TouchPhase::Canceled:
            pressed_ = {};
            pressedOver_ = false;
            break;
    }
}

Element UiTree::PressedButton() const {
    return pressedOver_ ? pressed_ : Element{};
}

bool UiTree::Run(Element button) {
    const auto it = handlers_.find(button.id);
    if (it == handlers_.end() || !IsShown(button)) return false;
    // A copy: the handler may change the tree it came from.
    const std::function<void()> handler = it->second;
    handler();
    return true;
}

Element UiTree::Focused() const {
    return focus_ && IsShown(focus_) && AboveDialog(focus_) ? focus_ : Element{};
}

std::vector<const UiElement*> UiTree::Focusable() const {
    std::vector<const UiElement*> out;
    for (std::size_t i = static_cast<std::size_t>(TopDialog()) + 1; i < elements_.size(); ++i) {
        const UiElement& el = elements_[i];
        if (el.kind == UiKind::Button && IsShown(el.id) && handlers_.count(el.id.id))
            out.push_back(&el);
    }
    return out;
}

namespace {

Vec2 Centre(const UiElement& e) {
    return Vec2{(e.Left() + e.Right()) / 2, (e.Bottom() + e.Top()) / 2};
}

}  // namespace

Element UiTree::DefaultButton() const {
    if (TopDialog() < 0) return {};
    for (const UiElement* el : Focusable())
        if (el->isDefault) return el->id;
    return {};
}

bool UiTree::PressDefault() {
    const Element button = DefaultButton();
    return button && Run(button);
}

const UiElement* UiTree::FirstFocus() const {
    if (const Element d = DefaultButton()) return Get(d);
    const UiElement* best = nullptr;
    float bestCost = 0;
    for (const UiElement* el : Focusable()) {
        // The top of the screen first, then the left.
        const Vec2 c = Centre(*el);
        const float cost = -c.y * 10000 + c.x;
        if (!best || cost < bestCost) {
            best = el;
            bestCost = cost;
        }
    }
    return best;
}

bool UiTree::MoveFocus(int dx, int dy) {
    const UiElement* from = Get(Focused());
    const UiElement* best = nullptr;
    if (!from) {
        best = FirstFocus();
    } else {
        float bestCost = 0;
        const Vec2 f = Centre(*from);
        for (const UiElement* el : Focusable()) {
            if (el->id == from->id) continue;
            const Vec2 c = Centre(*el);
            const float along =
                (c.x - f.x) * static_cast<float>(dx) + (c.y - f.y) * static_cast<float>(dy);
            const float across = std::fabs((c.x - f.x) * static_cast<float>(dy)) +
                                 std::fabs((c.y - f.y) * static_cast<float>(dx));
            if (along <= 1) continue;  // not that way
            // Straight on before aside: a button in line is nearer than one as far off to the side.
            const float cost = along + 2 * across;
            if (!best || cost < bestCost) {
                best = el;
                bestCost = cost;
            }
        }
    }
    if (!best) return false;
    focus_ = best->id;
    // The ring moved: the picture changes.
    revision_ = NextRevision();
    return true;
}

bool UiTree::StepFocus(int step) {
    const UiElement* from = Get(Focused());
    if (!from) {
        const UiElement* first = FirstFocus();
        if (!first) return false;
        focus_ = first->id;
        revision_ = NextRevision();
        return true;
    }
    // Reading order: rows from the top, a row being the buttons whose middles stand within half
    // a thumb's height of the row's first; each row from the left.
    std::vector<const UiElement*> order = Focusable();
    std::stable_sort(order.begin(), order.end(), [](const UiElement* a, const UiElement* b) {
        return Centre(*a).y > Centre(*b).y;
    });
    constexpr float kRowSlack = 48;
    for (std::size_t row = 0; row < order.size();) {
        std::size_t end = row + 1;
        while (end < order.size() && Centre(*order[row]).y - Centre(*order[end]).y <= kRowSlack)
            ++end;
        std::stable_sort(
            order.begin() + static_cast<std::ptrdiff_t>(row),
            order.begin() + static_cast<std::ptrdiff_t>(end),
            [](const UiElement* a, const UiElement* b) { return Centre(*a).x < Centre(*b).x; });
        row = end;
    }
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end() || order.size() < 2) return false;
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t next = ((at - order.begin()) + (step < 0 ? n - 1 : 1)) % n;
    focus_ = order[static_cast<std::size_t>(next)]->id;
    revision_ = NextRevision();
    return true;
}

void UiTree::ClearFocus() {
    if (!focus_) return;
    focus_ = {};
    revision_ = NextRevision();
}

bool UiTree::PressFocused() {
    const Element focused = Focused();
    return focused && Run(focused);
}

bool UiTree::PressShownHandler(const std::string& handler) {
    for (const UiElement& el : elements_)
        if (el.kind == UiKind::Button && el.handler == handler && IsShown(el.id) &&
            AboveDialog(el.id))
            return Run(el.id);
    return false;
}

Element UiTree::FindButton(const std::string& key) const {
    for (const auto& el : elements_)
        if (el.kind == UiKind::Button && el.tag == key) return el.id;
    for (const auto& el : elements_)
        if (el.kind == UiKind::Button && el.name == key) return el.id;
    for (const auto& el : elements_)
        if (el.kind == UiKind::Button && el.handler == key) return el.id;
    return {};
}

std::string UiTree::ClipOf(Element e) const {
    const auto* el = Get(e);
    return el ? el->clip : std::string();
}

json UiTree::ToJson() const {
    json list = json::array();
    for (const auto& el : elements_) {
        json j = ElementToJson(el);
        j["shown"] = IsShown(el.id);
        const auto* parent = Get(el.parent);
        j["parent"] = parent ? json(parent->name.empty() ? parent->tag : parent->name) : json();
        list.push_back(std::move(j));
    }
    return list;
}

}  // namespace vellary::host
