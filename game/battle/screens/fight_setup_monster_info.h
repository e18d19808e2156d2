// One monster badge of the fight setup screen: the monster's special affix, its special skill (icon and
// "<b>{CD / 1000}</b>"" cool-down, hidden for skill 0), an optional hp slider (current / maximum) in a group
// the screen shows for the union boss and the commerce order, placed over the monster's head bind point
// ("t_head", else the monster's own transform) on the badge's canvas. The monster's transform may come later:
// the badge tries again every frame until it is placed, then stays. A press opens the skill tips with the
// skill sn; a hidden badge forgets its monster.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace engine::ui {
class Slider;
}

namespace game {

class MonsterEntity;

class FightSetupMonsterInfo final : public engine::Cloneable<FightSetupMonsterInfo> {
 public:
  FightSetupMonsterInfo() = default;
  // A clone finds its own widgets and shows no monster.
  FightSetupMonsterInfo(const FightSetupMonsterInfo& other) : Cloneable(other) {}

  void Init(const std::shared_ptr<MonsterEntity>& entity, bool showHp);
  std::shared_ptr<MonsterEntity> Entity() const { return m_entity.lock(); }
  std::int32_t SkillSn() const { return m_skillSn; }
  bool NeedUpdatePosition() const { return m_needUpdatePosition; }

  engine::ui::Text* m_nameLb = nullptr;
  engine::GameObject* m_skillGo = nullptr;
  engine::ui::Image* m_icon = nullptr;
  engine::ui::Text* m_cdLb = nullptr;
  engine::ui::Button* m_btn = nullptr;
  engine::ui::Slider* sldHP = nullptr;
  engine::GameObject* goHP = nullptr;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void UpdatePosition();
  void OnClick() const;

  std::weak_ptr<MonsterEntity> m_entity;
  std::int32_t m_skillSn = 0;
  bool m_needUpdatePosition = false;
  engine::ScopedConnection m_click;
};

}  // namespace game
