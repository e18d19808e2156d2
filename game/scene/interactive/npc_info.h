// The plate over an NPC on the overlay's 3D layer: the NPC row's title and name and the button of its
// function (ConfFunction row funSn, order 0), which the scene module shows while the player is near. The
// bounty's function (103) carries a dot while the player's action points reach "bountyActRed". The parts are
// the children "txtTitle", "txtName", "btnFun", "imgFun", "txtFunName" and "goRed" (all optional).
//
//   created     the button bound, money changes heard; destroyed: no longer heard
//   Init        texts, placed, the function's icon (in the background) and name, the dot rule; button hidden
//   ShowFun     the button shows exactly while asked and a function row exists
//   press       RunNpcFunction, with an NPC
//
// AddNpcInfo and DestroyNpcInfo take the plate from the overlay's pool (named as the NPC) and give it back;
// the NPC entity asks for them through its widget hooks.
#pragma once

#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/widgets.h"

namespace game {

class ConfFunction;
class NpcEntity;

class NPCInfo final : public engine::Cloneable<NPCInfo> {
 public:
  NPCInfo() = default;
  // A copy in the pool is a fresh plate: no NPC, no button bound yet.
  NPCInfo(const NPCInfo& other) : Cloneable(other) {}

  void Init(NpcEntity* entity, engine::Transform* followTrans);
  void ShowFun(bool visible);
  // Every child on or off.
  void Show(bool visible);
  void UpdatePosition();
  void OnFunClick();

  NpcEntity* entity() const { return m_entity.lock().get(); }
  const std::shared_ptr<const ConfFunction>& cfgFun() const { return m_cfgFun; }
  engine::ui::Text* txtTitle() const { return Part<engine::ui::Text>("txtTitle"); }
  engine::ui::Text* txtName() const { return Part<engine::ui::Text>("txtName"); }
  engine::ui::Button* btnFun() const { return Part<engine::ui::Button>("btnFun"); }
  engine::ui::Text* txtFunName() const { return Part<engine::ui::Text>("txtFunName"); }
  engine::GameObject* goRed() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override { UpdatePosition(); }

 private:
  template <class T>
  T* Part(std::string_view name) const {
    engine::GameObject* node = PartObject(name);
    return node ? node->GetComponent<T>() : nullptr;
  }
  engine::GameObject* PartObject(std::string_view name) const;
  void ApplyMoneyRule();

  std::weak_ptr<NpcEntity> m_entity;
  engine::WeakRef<engine::Transform> m_followTrans;
  std::shared_ptr<const ConfFunction> m_cfgFun;
  engine::ScopedConnection m_moneyListening;
  bool m_buttonBound = false;
};

// The NPC's function by its row's funSn: 101 the town ranking, 102 the town-thief deploy (SmallTownPanel
// closed, the NPC remembered for the challenge, the deploy of its act row's repSn as townThief on the
// stage's own map; nothing for an NPC without an act row), 103 the bounty map; any other nothing.
void RunNpcFunction(NpcEntity& npc);

NPCInfo* AddNpcInfo(NpcEntity* entity);
void DestroyNpcInfo(NPCInfo* widget);

}  // namespace game
