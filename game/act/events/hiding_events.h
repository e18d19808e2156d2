// Events that hide things while an act plays, each undoing its change at its stop.
//
//   HideGameObjectEvent      the active direct children of the bind point m_mount (and the skin manager's
//                            adornments there) hidden; no mount: it never triggers
//   VisibleEvent             the owner entity's, preview fighter's or object's visibility set to m_visible,
//                            the earlier one back at the stop with m_revert
//   NameVisibleEvent         every fighter's overhead bar hidden (in the game)
//   HideFighterEvent         for the local player's own skill: the other fighters stop showing their skill
//                            displays, and every fighter but the player and the act's fighter targets is
//                            hidden, the player in skill special mode (in the game)
//   HideFighterHurtNumEvent  every fighter but the owner's player and hero stops showing damage numbers,
//   those
//                            on screen for this attacker and skill cleared (in the game)
//
// The three fighter events need an entity owner; other players' skills in a team bounty do nothing. At most
// one of each is in effect in the whole client: a later name or fighter hiding is ignored while one holds
// (and its stop undoes nothing), a later hurt-number hiding stops the earlier first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/act/act_event.h"
#include "game/act/events/act_event_hooks.h"

namespace game {

class HideGameObjectEvent final : public ActEvent {
 public:
  std::string m_mount;

  bool IsResReady() const override { return !m_mount.empty(); }
  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  std::vector<engine::WeakRef<engine::GameObject>> m_hidden;
  bool m_hidAdornings = false;
};

class VisibleEvent final : public ActEvent {
 public:
  bool m_visible = false;
  bool m_revert = true;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  bool m_previous = true;
};

class NameVisibleEvent final : public ActEvent {
 public:
  ~NameVisibleEvent() override;
  static bool InEffect();

  void OnTrigger() override;
  void OnStop(bool interrupt) override;

 private:
  bool m_valid = false;
};

class HideFighterEvent final : public ActEvent {
 public:
  ~HideFighterEvent() override;
  static bool InEffect();

  void OnTrigger() override;
  void OnStop(bool interrupt) override;

 private:
  bool m_valid = false;
  std::weak_ptr<BaseEntity> m_player;
  ActEventHooks::Fighters m_visibleFighters;
};

class HideFighterHurtNumEvent final : public ActEvent {
 public:
  ~HideFighterHurtNumEvent() override;
  // The one in effect, or none.
  static HideFighterHurtNumEvent* Active();

  void OnTrigger() override;
  void OnStop(bool interrupt) override;

 private:
  bool m_valid = false;
};

}  // namespace game
