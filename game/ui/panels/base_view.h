// A sub-view inside a screen, with controller-like operations of its own and its own event registrations.
#pragma once

#include "engine/component.h"
#include "game/shell/core/event_handler.h"

namespace game {

class BaseView : public engine::Cloneable<BaseView> {
 public:
  BaseView() = default;
  BaseView(const BaseView& other) : Cloneable(other) {}

  EventHandler EHandler;

  bool visible() const { return m_visible; }
  // Activates or deactivates the view's object; OnShow follows a show.
  void Show(bool show);

  virtual void Init() {}
  virtual void DeInit() {}
  // A subclass calls it from its Init.
  virtual void RegMsgAndEvents() {}
  virtual void OnShow() {}
  virtual void OnPanelHide() { m_visible = false; }

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override {
    DeInit();
    EHandler.Clear();
  }

  bool m_visible = false;
};

}  // namespace game
