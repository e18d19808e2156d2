/*
 * Connects widgets to the tutorial: components built from template tags register with GuideManager
 * while enabled, and clicks and touches report back to it. A control that is raised gets a canvas
 * above the guide and a pointer hand, and lowering takes both away again. The mask draws a dark
 * layer around a hole and lets touches through in a separate touch area. Positions are recomputed
 * in LateUpdate, so hand, hole and followers keep up with moving targets.
 */
#include "game/screens/guide_components.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "engine/world.h"
#include "game/screens/guide_manager.h"
#include "game/screens/screen_parts.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

constexpr const char* kHandTemplate = "GuideDotween";

// Empty parts are dropped: "3||7" gives "3" and "7", and an empty text gives no ids.
std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) ids.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Only the exact word "off" counts; with another value the feature stays on.
bool Off(const engine::ui::TemplateNode& node, const char* attribute) { return node.Get(attribute) == "off"; }

// A point of the platform's screen (pixels, origin at the lower left) in canvas space.
engine::Vector2 ScreenToCanvas(engine::Vector2 point) {
  // The y axis is flipped, as canvas space starts at the top: on a 1000 by 500 screen the point
  // (250, 100) lands at 0.25 of the canvas width and 0.8 of its height. A screen without size
  // returns the point unchanged, which avoids dividing by zero.
  const engine::Vector2 screen = engine::ui::UiInput::screenSize();
  if (screen.x <= 0 || screen.y <= 0) return point;
  const engine::Vector2 canvas = engine::ui::Canvas::kReferenceSize;
  return {point.x / screen.x * canvas.x, (1 - point.y / screen.y) * canvas.y};
}

engine::Rect RectOf(const engine::GameObject* object) {
  const auto* rect = object ? engine::ui::RectTransform::Of(object) : nullptr;
  return rect ? rect->WorldRect() : engine::Rect{};
}

}  // namespace

// A cloned list still points at the original's widgets; the map swaps in the clone's own, or
// filling the copy would write into the original.
void GuideTexts::RemapReferences(const engine::CloneMap& map) {
  for (engine::ui::Text*& text : allTexts) text = map(text);
}

// GuideButton.

bool GuideButton::Tagged(const std::string& id) const { return Contains(lstAllGuideId, id); }

void GuideButton::Awake() {
  if (!canTouch) return;
  // Using the control advances the guide.
  for (auto* button : gameObject()->GetComponentsInChildren<engine::ui::Button>(true)) {
    m_hooks.emplace_back(button->onClick.Add(
        engine::Callback<void()>::Bind(this, [] { GuideManager::Instance().PlayNext(); })));
  }
  for (auto* toggle : gameObject()->GetComponentsInChildren<engine::ui::Toggle>(true)) {
    m_hooks.emplace_back(toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(this, [](bool on) {
      // Only switching on counts; where one press turns one toggle on and another off, the guide
      // would otherwise advance twice.
      if (on) GuideManager::Instance().PlayNext();
    })));
  }
}

void GuideButton::OnEnable() {
  if (!lstAllGuideId.empty()) GuideManager::Instance().AddGuideButton(this);
}

// The hand hangs under the guide's canvas, not under this control, so it would stay on screen if
// Lower did not remove it.
void GuideButton::OnDisable() {
  GuideManager::Instance().RemoveGuideButton(this);
  Lower();
}

void GuideButton::OnDestroy() {
  GuideManager::Instance().RemoveGuideButton(this);
  Lower();
  // Dropping the connections unhooks the callbacks bound to this component.
  m_hooks.clear();
}

void GuideButton::Raise() {
  // Covers a control that is already raised and one with a canvas of its own. In the latter case
  // m_canvas stays null, so Lower leaves that foreign canvas alone.
  if (gameObject()->GetComponent<engine::ui::Canvas>()) return;
  m_canvas = gameObject()->AddComponent<engine::ui::Canvas>();
  m_canvas->setOverrideSorting(true);
  m_canvas->setSortingOrder(kRaisedOrder);
  // A nested canvas takes touches only through its own ray caster; without one the control shows
  // above the guide but cannot be pressed.
  if (canTouch) m_raycaster = gameObject()->AddComponent<engine::ui::GraphicRaycaster>();
  if (!showHand || m_hand) return;
  const std::string bundle = AssetLoaderEx::GetBundleName(kHandTemplate, BundleType::Panel);
  m_hand = bundle.empty() ? nullptr : PrefabLoader::Load(bundle, kHandTemplate);
  // A hand that cannot be loaded is no failure: the control stays raised without it.
  if (!m_hand) return;
  if (engine::ui::Canvas* guide = GuideManager::Instance().guideCanvas())
    m_hand->transform()->SetParent(guide->transform(), false);
  m_hand->transform()->setLocalRotation(engine::Quaternion());
  m_hand->SetActive(true);
  // Placed at once, so the hand does not wait for the next LateUpdate at its prefab position.
  PlaceHand();
}

// The ray caster goes first because it depends on the canvas. Destruction is immediate so that a
// Raise in the same frame does not find the old canvas and return early. The exchange clears each
// member, so a second call, as from OnDisable and then OnDestroy, does nothing.
void GuideButton::Lower() {
  if (m_raycaster) engine::Object::DestroyImmediate(std::exchange(m_raycaster, nullptr));
  if (m_canvas) engine::Object::DestroyImmediate(std::exchange(m_canvas, nullptr));
  if (m_hand) PrefabLoader::Destroy(std::exchange(m_hand, nullptr));
}

void GuideButton::PlaceHand() { screen_parts::MoveCentreTo(m_hand, screen_parts::CentreOf(gameObject())); }

void GuideButton::LateUpdate() {
  if (m_hand) PlaceHand();
}

// GuideDisableButton.

bool GuideDisableButton::Tagged(const std::string& id) const { return Contains(lstAllGuideId, id); }

void GuideDisableButton::SetEnabled(bool enabled) {
  if (m_btn) m_btn->setInteractable(enabled);
}

void GuideDisableButton::Awake() { m_btn = gameObject()->GetComponent<engine::ui::Button>(); }

void GuideDisableButton::OnEnable() {
  if (!lstAllGuideId.empty()) GuideManager::Instance().AddGuideDisableButton(this);
}

// Makes the button usable again, since once unregistered it can no longer count on the manager to
// do so.
void GuideDisableButton::OnDisable() {
  GuideManager::Instance().RemoveGuideDisableButton(this);
  SetEnabled(true);
}

void PlayNextGuideButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    m_click = button->onClick.Add(
        engine::Callback<void()>::Bind(this, [] { GuideManager::Instance().PlayNext(); }));
}

// HollowOutMask.

void HollowOutMask::Awake() {
  // The first marker found wins, and the search runs only here, so a marker added later is not
  // noticed.
  if (auto targets = gameObject()->GetComponentsInChildren<HollowOutMaskTarget>(); !targets.empty())
    m_target = targets.front()->gameObject();
  if (auto areas = gameObject()->GetComponentsInChildren<HollowOutMaskTouchTarget>(); !areas.empty())
    m_touchTarget = areas.front()->gameObject();
}

void HollowOutMask::LateUpdate() {
  engine::Rect hole;
  if (m_target && m_target->activeInHierarchy() && rectTransform()) {
    const engine::Rect mask = rectTransform()->WorldRect();
    const engine::Vector2 pivot = rectTransform()->pivot();
    // The mask's pivot is the origin of its own space. With mask x 100, width 400 and pivot 0.5
    // the origin is 300, so a target at x 350 gives a hole at x 50.
    const engine::Vector2 origin(mask.x + pivot.x * mask.width, mask.y + pivot.y * mask.height);
    const engine::Rect target = RectOf(m_target);
    hole = engine::Rect{target.x - origin.x, target.y - origin.y, target.width, target.height};
  }
  // The mesh is rebuilt only when the hole has moved or changed size, not on each frame.
  if (hole.x != m_hole.x || hole.y != m_hole.y || hole.width != m_hole.width ||
      hole.height != m_hole.height) {
    m_hole = hole;
    SetVerticesDirty();
  }
  if (engine::Input::GetMouseButtonUp(0)) OnRelease(ScreenToCanvas(engine::Input::mousePosition()));
}

void HollowOutMask::OnPopulateMesh(engine::ui::VertexHelper& vh) {
  vh.Clear();
  // Without a hole the plain graphic is drawn, so the whole rect is dark.
  if (m_hole.width <= 0 || m_hole.height <= 0) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  const engine::Rect outer = GetPixelAdjustedRect();
  auto vertex = [&vh, this](float x, float y) {
    engine::ui::UIVertex v;
    v.position = engine::Vector3(x, y, 0);
    v.color = color();
    vh.AddVert(v);
  };
  // The outer corners, then the hole's, each from the lower left around.
  vertex(outer.xMin(), outer.yMin());
  vertex(outer.xMin(), outer.yMax());
  vertex(outer.xMax(), outer.yMax());
  vertex(outer.xMax(), outer.yMin());
  vertex(m_hole.xMin(), m_hole.yMin());
  vertex(m_hole.xMin(), m_hole.yMax());
  vertex(m_hole.xMax(), m_hole.yMax());
  vertex(m_hole.xMax(), m_hole.yMin());
  // Outer corner n and hole corner n + 4 match, so each side is a strip of two triangles. The
  // modulo closes the ring: side 3 gives (3, 0, 4) and (4, 7, 3). Changing the vertex order above
  // would twist the strips.
  for (int side = 0; side < 4; ++side) {
    const int outerA = side;
    const int outerB = (side + 1) % 4;
    vh.AddTriangle(outerA, outerB, outerB + 4);
    vh.AddTriangle(outerB + 4, outerA + 4, outerA);
  }
}

bool HollowOutMask::InTouchArea(engine::Vector2 point) const {
  return m_touchTarget && m_touchTarget->activeInHierarchy() && RectOf(m_touchTarget).Contains(point);
}

// False means the mask is not hit, so the ray goes on to the control below; without an active
// touch area the mask blocks everywhere.
bool HollowOutMask::IsRaycastLocationValid(engine::Vector2 point) const { return !InTouchArea(point); }

void HollowOutMask::OnRelease(engine::Vector2 point) const {
  if (isActiveAndEnabled() && InTouchArea(point)) GuideManager::Instance().OnTouch();
}

// FindUITarget.

void FindUITarget::LateUpdate() {
  engine::GameObject* target = m_target.Get();
  if (!target || !target->activeInHierarchy()) {
    target = nullptr;
    // Returning true keeps the walk going, so the last match wins. The walk is repeated only while
    // the remembered target is gone or inactive.
    engine::World::Require().VisitHierarchy([&target](engine::GameObject& object) {
      if (object.GetComponent<GuideUITarget>() && object.activeInHierarchy()) target = &object;
      return true;
    });
    m_target = target;
  }
  // With no target the element stays where it last was.
  if (target) screen_parts::MoveCentreTo(gameObject(), screen_parts::CentreOf(target));
}

void EnableGuideButtons(engine::GameObject* object, bool enabled) {
  if (!object) return;
  // Inactive children are included, so rows not yet shown are switched too.
  for (GuideButton* button : object->GetComponentsInChildren<GuideButton>(true)) button->setEnabled(enabled);
}

void RegisterGuideTags() {
  using engine::GameObject;
  using engine::ui::TemplateNode;
  using engine::ui::UiTemplate;
  UiTemplate::RegisterTag("guideitem", [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<GuideItem>()->guideItemId = node.Get("guideitem");
  });
  UiTemplate::RegisterTag("guidetexts", [](GameObject& object, const TemplateNode& node) {
    auto* texts = object.AddComponent<GuideTexts>();
    // The texts keep the order of the names in the attribute.
    for (const std::string& name : SplitIds(node.Get("guidetexts")))
      texts->allTexts.push_back(FindNamedWidget<engine::ui::Text>(object.transform(), name));
  });
  UiTemplate::RegisterTag("guide", [](GameObject& object, const TemplateNode& node) {
    auto* button = object.AddComponent<GuideButton>();
    button->lstAllGuideId = SplitIds(node.Get("guide"));
    button->showHand = !Off(node, "guidehand");
    button->canTouch = !Off(node, "guidetouch");
    if (Off(node, "guideon")) button->setEnabled(false);
  });
  UiTemplate::RegisterTag("guideoff", [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<GuideDisableButton>()->lstAllGuideId = SplitIds(node.Get("guideoff"));
  });
  // The value is not read here, nor by the handlers below: the tag itself adds the component.
  UiTemplate::RegisterTag("guidenext", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<PlayNextGuideButton>();
  });
  UiTemplate::RegisterTag("maskhole", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<HollowOutMaskTarget>();
  });
  UiTemplate::RegisterTag("masktouch", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<HollowOutMaskTouchTarget>();
  });
  UiTemplate::RegisterTag(
      "uitarget", [](GameObject& object, const TemplateNode&) { object.AddComponent<GuideUITarget>(); });
  UiTemplate::RegisterTag(
      "finduitarget", [](GameObject& object, const TemplateNode&) { object.AddComponent<FindUITarget>(); });
  UiTemplate::RegisterKind(
      "hollowmask", [](GameObject& object, const TemplateNode&) { object.AddComponent<HollowOutMask>(); });
}

}  // namespace game
