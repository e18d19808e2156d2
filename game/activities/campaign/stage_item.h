// A stage's marker on a chapter's map template, and the place-name label of the same templates.
//
//   ShowInfo(stage)          the marker's state from the campaign progress (C = CurRepSn, A = CurAwardRepSn):
//                            shown when type >= 102 or sn >= min(C, A + 1); its style by type; the number
//                            label when type > 101 and sn > A; the preview button when sn > A and type > 102;
//                            the unclaimed-reward mark when A < sn < C; flags when sn <= A, lights otherwise;
//                            the icon of the function that passing sn unlocks when sn > T (A + 1, or C
//                            when A is 0)
//   SetPlayerInfos(...)      the first two players at the stage and their count
//   PlayAni(activeSelf)      the claim effect for aniDisplayTime seconds of game time from the call; an
//                            effect that loads later than that goes back to the pool at once
//   btnReawrd / btnFriends / btnFunUnlock   the first-pass preview, the stage's player list, the function
//
// The template writes a marker as an object of kind "StageItem" and a name as one of kind
// "SmallStageName"; the marker's widgets are found by name under it: txtNames0..3 and goAwards0..3 by
// style, the children of goFlags and of goLights.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "game/shell/core/http_records.h"

namespace pb {
class DChapterProgress;
}

namespace game {

class ConfFunction;
class ConfStage;
class RoleHeadInfo;

// What the first-pass preview opens with: the stage and the marker it stands over.
struct StageRewardTarget {
  std::shared_ptr<const ConfStage> stage;
  engine::Transform* marker = nullptr;
};

class StageItem final : public engine::Cloneable<StageItem> {
 public:
  static constexpr const char* kKind = "StageItem";
  static constexpr const char* kEffect = "Moneysmallsale";
  static void RegisterTemplateKinds();

  StageItem() = default;
  StageItem(const StageItem& other) : Cloneable(other), aniDisplayTime(other.aniDisplayTime) {}

  std::array<engine::ui::Text*, 4> txtNames{};
  std::array<engine::GameObject*, 4> goAwards{};
  engine::GameObject* goAniSmall = nullptr;
  engine::GameObject* goAniBig = nullptr;
  engine::GameObject* goAniNode = nullptr;
  engine::GameObject* goAniChapter = nullptr;
  engine::GameObject* goUI = nullptr;
  engine::GameObject* goFunUnlock = nullptr;
  engine::ui::Image* imgFunIcon = nullptr;
  engine::ui::AspectRatioFitter* arfIcon = nullptr;
  engine::ui::Button* btnFunUnlock = nullptr;
  std::vector<engine::GameObject*> goFlags;
  std::vector<engine::GameObject*> goLights;
  engine::GameObject* goEffect = nullptr;
  engine::ui::Button* btnReawrd = nullptr;
  engine::ui::Button* btnFriends = nullptr;
  RoleHeadInfo* friend1 = nullptr;  // the template's "friend"
  RoleHeadInfo* friend2 = nullptr;
  engine::GameObject* goFriendNum = nullptr;
  engine::ui::Text* txtFriendNums = nullptr;
  float aniDisplayTime = 1.2f;

  void ShowInfo(const std::shared_ptr<const ConfStage>& cfgStage);
  void SetPlayerInfos(const std::optional<std::vector<retFriend>>& lstFriends);
  void SetPlayerInfos(const std::shared_ptr<pb::DChapterProgress>& progress);
  void PlayAni(bool activeSelf);

  const std::shared_ptr<const ConfStage>& cfgStage() const { return m_cfgStage; }
  const std::shared_ptr<const ConfFunction>& unlockCfgFun() const { return m_unlockCfgFun; }
  engine::GameObject* aniEffect() const { return m_goAniEffect; }

  // The function whose icon a marker of that stage shows: the first in table order that shows its unlock
  // and opens when that stage is passed (openType 2).
  static std::shared_ptr<const ConfFunction> UnlockedFunction(std::int32_t stageSn);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  void OnRewardClick();
  void OnFriendsClick();
  void OnFunClick();
  void OnEffectLoaded(engine::GameObject* effect);
  void EndAni(const Quillon::UserData&);
  Quillon::ScheduledCallback EndAniCallback();

  bool m_bound = false;
  std::shared_ptr<const ConfStage> m_cfgStage;
  std::optional<std::vector<retFriend>> m_lstFriends;
  std::shared_ptr<const ConfFunction> m_unlockCfgFun;
  engine::GameObject* m_goAniEffect = nullptr;
  bool m_aniRunning = false;  // within aniDisplayTime of the last PlayAni
  std::vector<engine::ScopedConnection> m_clicks;
};

// A place name on the map: the first text under it.
class SmallStageName final : public engine::Cloneable<SmallStageName> {
 public:
  static constexpr const char* kKind = "SmallStageName";
  engine::ui::Text* txtName();
};

}  // namespace game
