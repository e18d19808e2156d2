// The dig team's summary and its rows in the team list.
//
//   TreasureHuntTeamInfoItem     name, number, "Code_TreasureHunt_2" with the team times, the maximum mark
//                                at the level's maxTimes, the lock mark for a team with a password (the
//                                password itself is never shown here)
//   TreasureHuntTeamListItem     a listed team: its summary and its members, leaders first; m_joinBtn is the
//                                row's click (outside a list it reaches no one)
//   TreasureHuntTeamListMemberItem  one member's head and leader mark
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DTeamInfo;
class DMember;
}  // namespace pb

namespace game {

class RoleHeadInfo;

class TreasureHuntTeamInfoItem final : public engine::Cloneable<TreasureHuntTeamInfoItem> {
 public:
  TreasureHuntTeamInfoItem() = default;
  TreasureHuntTeamInfoItem(const TreasureHuntTeamInfoItem& other) : Cloneable(other) {}

  engine::ui::Text* m_teamNameLb = nullptr;
  engine::ui::Text* m_teamIdLb = nullptr;
  engine::ui::Text* m_teamTimesLb = nullptr;
  engine::GameObject* m_maxTimesGo = nullptr;
  engine::GameObject* m_encryptionGo = nullptr;

  void Init(const pb::DTeamInfo& info);
  // The item on the named object, added when the template has none.
  static TreasureHuntTeamInfoItem* On(engine::GameObject* object);

 private:
  void Bind();
  bool m_bound = false;
};

class TreasureHuntTeamListMemberItem final
    : public engine::Cloneable<TreasureHuntTeamListMemberItem, UIListItem> {
 public:
  TreasureHuntTeamListMemberItem() = default;
  TreasureHuntTeamListMemberItem(const TreasureHuntTeamListMemberItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_headInfo = nullptr;
  engine::GameObject* m_leaderGo = nullptr;

  // Takes a std::shared_ptr<pb::DMember>.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  bool m_bound = false;
};

class TreasureHuntTeamListItem final : public engine::Cloneable<TreasureHuntTeamListItem, UIListItem> {
 public:
  TreasureHuntTeamListItem() = default;
  TreasureHuntTeamListItem(const TreasureHuntTeamListItem& other) : Cloneable(other) {}

  TreasureHuntTeamInfoItem* m_teamInfoItem = nullptr;
  UIList* m_memberList = nullptr;
  engine::ui::Button* m_joinBtn = nullptr;

  // Takes a std::shared_ptr<pb::DTeamInfo>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DTeamInfo>& Data() const { return m_info; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DTeamInfo> m_info;
};

}  // namespace game
