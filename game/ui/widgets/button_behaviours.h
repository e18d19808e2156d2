// Behaviours that screen templates add to buttons, toggles and panel parts: a press-and-bounce scale, a
// short lock after a click or after a button comes into view, a delayed appearance, a toggle that swaps two
// graphics, and a left/right selector over a list of texts. Durations are seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

// Enables or disables a button and greys its graphic while it is disabled.
void SetButtonEnable(engine::ui::Button* button, bool enable);

// A press jumps to m_maxScale, a release shrinks to m_scaleRate and grows back to 1, in unscaled time. The
// pointer's down and up come to the pressed object (a release outside it still bounces).
class ButtonScale : public engine::Cloneable<ButtonScale> {
 public:
  float m_scaleRate = 0.9f;
  float m_maxScale = 1.1f;
  float m_speed = 2;  // scale units a second
  engine::Transform* m_target = nullptr;
  engine::Transform* m_exclude = nullptr;  // kept at its size

  void OnPointerDown();
  void OnPointerUp();
  void SetScale(float scale);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Pressable() const;

  float m_targetScale = 1;
  engine::ui::Button* m_thisBtn = nullptr;
};

// A click locks the button for m_waitSec seconds of game time.
class ButtonDisableMomentary : public engine::Cloneable<ButtonDisableMomentary> {
 public:
  ButtonDisableMomentary() = default;
  ButtonDisableMomentary(const ButtonDisableMomentary& other)
      : Cloneable(other), m_waitSec(other.m_waitSec) {}

  float m_waitSec = 1;

  void OnClick();
  void SetEnbale();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::WeakRef<engine::ui::Button> m_btn;
  engine::ScopedConnection m_click;
  int m_pendingCall = 0;
};

// The button cannot be tapped for m_delay seconds after it comes into view.
class ButtonDelayEnable : public engine::Cloneable<ButtonDelayEnable> {
 public:
  float m_delay = 1;

  void SetEnbale();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::WeakRef<engine::ui::Button> m_btn;
  int m_pendingCall = 0;
};

// Its object shows delayTime seconds after it is activated from outside (the first appearance at once);
// hiding it meanwhile cancels the showing.
class DelayShow : public engine::Cloneable<DelayShow> {
 public:
  float delayTime = 0;

  void ShowGameObj();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  bool m_showIndeed = false;
  int m_pendingCall = 0;
};

// Shows goTarget while its toggle is on and m_unselectedGo while it is off, on every change.
class ToggleGraphics : public engine::Cloneable<ToggleGraphics> {
 public:
  ToggleGraphics() = default;
  ToggleGraphics(const ToggleGraphics& other)
      : Cloneable(other), goTarget(other.goTarget), m_unselectedGo(other.m_unselectedGo) {}

  engine::GameObject* goTarget = nullptr;
  engine::GameObject* m_unselectedGo = nullptr;

  void OnValueChange(bool val);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override { m_change.Disconnect(); }

 private:
  engine::ui::Toggle* m_tglTarget = nullptr;
  engine::ScopedConnection m_change;
};

// A left/right selector over texts; previous and next are enabled only where they lead somewhere.
class SwitchBox : public engine::Cloneable<SwitchBox> {
 public:
  engine::ui::Text* txtContent = nullptr;
  engine::ui::Button* btnPre = nullptr;
  engine::ui::Button* btnNext = nullptr;
  std::function<void()> OnIndexChange;

  void setData(std::vector<std::string> lstItems, std::int32_t idx);
  void setIdx(std::int32_t idx);
  std::int32_t Idx() const { return m_idx; }
  bool editable() const { return m_editable; }
  void setEditable(bool editable);
  void OnPreClick();
  void OnNextClick();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateButtons();
  std::int32_t Count() const { return m_hasItems ? static_cast<std::int32_t>(m_lstAllItems.size()) : 0; }

  std::vector<std::string> m_lstAllItems;
  bool m_hasItems = false;
  std::int32_t m_idx = 0;
  bool m_editable = true;
};

}  // namespace game
