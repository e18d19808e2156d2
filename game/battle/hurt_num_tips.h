// The hurt numbers that rise from a fighter's head: a pooled overlay widget (HurtNumTips) whose entries
// (HurtNumInfo, the children of its show list) each show one number with a rise-and-fade animation and free
// themselves when the animation has run through.
//
//   Init(follow)        first time: the entries collected in child order, all switched off; later times
//                       (a reused widget): every entry hidden
//   AddHurtInfo(...)    entry `index` switched on, drawn on top, shown; the showing count grows only when the
//                       entry was hidden (a restarted entry is counted once); an index past the entries: none
//   (animation at 1)    the entry hides itself (RemoveHurtInfo)
//   HideAllHurtInfo     skill 0 hides everything; else an entry showing stays only when it belongs to no
//                       skill or to this attacker's slot and skill
//   LateUpdate          while a number shows: placed over the follow point, with the overlay there (an empty
//                       widget shows nothing, and the placing is the widget's cost per frame)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/instance_count.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/battle/kept_position.h"
#include "protocol/core/card_records.msg.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HurtNumInfo final : public engine::Cloneable<HurtNumInfo> {
 public:
  enum class HurtNumType : std::int32_t { Normal = 1, Crit = 2, Top = 3 };
  // The animator states an entry plays, by kind.
  static constexpr const char* kNormalAnim = "NormalText";
  static constexpr const char* kCritAnim = "CritText";
  static constexpr const char* kTopAnim = "TopText";
  static int NormalAnimId();
  static int CritAnimId();
  static int TopAnimId();

  using OnFinished = engine::Callback<void(engine::Transform*)>;

  void Init(OnFinished onFinished) { m_onFinished = std::move(onFinished); }
  void Show(HurtNumType type, engine::Color color, int fontSize, const std::string& content,
            pb::EPosType attackerPos, std::int32_t attackSkillSn);
  // Belongs to no skill, or to exactly this attacker's slot and skill.
  bool IsSpecialAttackerAndSkill(pb::EPosType attackerPos, std::int32_t attackSkillSn) const;

  engine::ui::Text* contentLb() const;
  engine::Animator* animator() const;
  pb::EPosType attackerPos() const { return m_attackerPos; }
  std::int32_t attackSkillSn() const { return m_attackSkillSn; }

 protected:
  void Update() override;

 private:
  // First, beside the component's own fields, which the world's frame reads anyway: each showing entry
  // reads it every frame.
  engine::OwnCounted<engine::Animator> m_animator;
  pb::EPosType m_attackerPos = pb::EPosType::Pos0;
  std::int32_t m_attackSkillSn = 0;
  OnFinished m_onFinished;
};

class HurtNumTips final : public engine::Cloneable<HurtNumTips> {
 public:
  // The node whose children are the entries.
  static constexpr const char* kShowList = "showList";

  void Init(engine::Transform* followTrans);
  void AddHurtInfo(HurtNumInfo::HurtNumType type, engine::Color color, int fontSize,
                   const std::string& content, int index, pb::EPosType attackerPos,
                   std::int32_t attackSkillSn);
  void RemoveHurtInfo(engine::Transform* entry);
  void HideAllHurtInfo(pb::EPosType attackerPos, std::int32_t attackSkillSn);
  void UpdatePosition();

  bool HasActiveItem() const { return m_activeCount > 0; }
  int ActiveCount() const { return m_activeCount; }
  int HurtNumCount() const { return static_cast<int>(m_infoList.size()); }
  HurtNumInfo* Entry(int index) const;

  // A copy starts uncollected: its entries are its own children, found again at its first Init.
  HurtNumTips() = default;
  HurtNumTips(const HurtNumTips& other) : Cloneable(other) {}

 protected:
  void LateUpdate() override {
    if (HasActiveItem()) UpdatePosition();
  }

 private:
  engine::WeakRef<engine::Transform> m_followTrans;
  // Near the component's own fields, which the world's frame reads anyway: every widget's late update reads
  // it, and most widgets show nothing most of the time.
  int m_activeCount = 0;
  engine::WeakRef<engine::ui::Canvas> m_canvas;
  engine::OwnCounted<engine::ui::RectTransform> m_rect;  // placed each frame while a number shows
  KeptPosition m_followPosition;                         // of m_followTrans
  std::vector<engine::WeakRef<HurtNumInfo>> m_infoList;
  bool m_init = false;
};

}  // namespace game
