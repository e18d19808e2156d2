// The season pass tab of the reward screen, as components of their own that the reward screen's template
// places: the view (kind "passportview"), its level rows, and the level strip beside them (kind
// "passportstrip") with its markers. Their widgets are the children of their objects.
//
//   PassportView.Show(true)  the season's name, card and contract marks, the time left (again every frame
//                            while active), the progress to the next level (x = exp / needValue of the next
//                            row, 1 without one or with a needValue of 0; the text of "Code_Achievement_1" at
//                            1), the next level (at most maxLv), one row per level of the season, the strip;
//                            0.1 s later the list centres on min(drawLevel, specialDrawLevel while a contract
//                            is held), at least 0 (nothing when the content fits its viewport)
//   Passport_InfoChange      the same refresh, while shown
//   a row                    the free reward with its claimed, claim and out-of-reach marks, the paid rewards
//                            with claimed, locked, claim and out-of-reach; the claim buttons send
//                            CSPermitAward (the paid one with isSpecial)
//   the strip                E + D × maxLv high; its slider at (E + (level + f) × D) / (E + D × maxLv), 1 at
//                            the top level; markers 0 to maxLv, E + D × i below its top; the buy button
//                            beside the next level's marker, shown below the top level, with that level's
//                            gold price; a press buys through PassportModule.BuyLevel
//
// The engine's vertical positions grow downwards, so "below the top" is a positive position.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DPermitInfo;
}

namespace game {

class ConfPermitAward;
class PassportVerticalProgress;
class ProduceItem;
class RedPoint;

class PassportRewardItem final : public engine::Cloneable<PassportRewardItem, UIListItem> {
 public:
  PassportRewardItem() = default;
  PassportRewardItem(const PassportRewardItem& other) : Cloneable(other) {}

  ProduceItem* m_freeProduceItem = nullptr;
  engine::GameObject* m_freeHaveAcceptedGo = nullptr;
  engine::ui::Button* m_freeAcceptBtn = nullptr;
  engine::GameObject* m_freeNotReachGo = nullptr;
  UIList* m_chargeProduceList = nullptr;
  engine::GameObject* m_chargeHaveAcceptedGo = nullptr;
  engine::GameObject* m_chargeLockGo = nullptr;
  engine::ui::Button* m_chargeAcceptBtn = nullptr;
  engine::GameObject* m_chargeNotReachGo = nullptr;

  std::int32_t Level() const;
  // Takes a std::shared_ptr<const ConfPermitAward>.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_freeClick;
  engine::ScopedConnection m_chargeClick;
  std::shared_ptr<const ConfPermitAward> m_cfgPermitAward;
};

class PassportProgressItem final : public engine::Cloneable<PassportProgressItem, UIListItem> {
 public:
  PassportProgressItem() = default;
  PassportProgressItem(const PassportProgressItem& other) : Cloneable(other) {}

  engine::GameObject* m_zeroLevelGo = nullptr;
  engine::GameObject* m_nonzeroLevelGo = nullptr;
  engine::GameObject* m_finishGo = nullptr;
  engine::GameObject* m_unfinishGo = nullptr;
  engine::ui::Text* m_textLb = nullptr;

  // Takes an std::int32_t level number.
  void UpdateData(const std::any& data) override;
};

class PassportVerticalProgress final : public engine::Cloneable<PassportVerticalProgress> {
 public:
  static constexpr const char* kKind = "passportstrip";

  PassportVerticalProgress() = default;
  PassportVerticalProgress(const PassportVerticalProgress& other)
      : Cloneable(other), m_extraHeight(other.m_extraHeight), m_perLevelHeight(other.m_perLevelHeight) {}

  engine::ui::Slider* m_progressSld = nullptr;
  UIList* m_list = nullptr;
  engine::ui::Button* m_buyBtn = nullptr;
  engine::ui::Text* m_buyCostLb = nullptr;
  float m_extraHeight = 80;
  float m_perLevelHeight = 140;

  void RefreshInfo();
  // The strip's slider value for a state of a season of maxLv levels.
  float SliderValue(const pb::DPermitInfo& info, std::int32_t maxLv) const;
  float Height(std::int32_t maxLv) const { return m_extraHeight + m_perLevelHeight * maxLv; }

 protected:
  void Awake() override { Bind(); }

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_buyClick;
};

class PassportView final : public engine::Cloneable<PassportView> {
 public:
  static constexpr const char* kKind = "passportview";
  static constexpr float kCentreDelay = 0.1f;  // of scaled time

  PassportView() = default;
  PassportView(const PassportView& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Image* m_cardImg = nullptr;
  engine::ui::Button* m_contractBtn = nullptr;
  engine::GameObject* m_haveContractedGo = nullptr;
  engine::GameObject* m_havntContractedGo = nullptr;
  engine::ui::Text* m_endTimeLb = nullptr;
  engine::ui::Slider* m_progressSld = nullptr;
  engine::ui::Slider* m_progressFinishSld = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::ui::Text* m_nextLvLb = nullptr;
  UIList* m_passportRewardList = nullptr;
  PassportVerticalProgress* m_verticalProgress = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  RedPoint* m_newRpt = nullptr;

  void Show(bool show);
  bool Shown() const { return m_show; }
  void RefreshInfo();
  // The level the list centres on: drawLevel, or the lower of it and specialDrawLevel while a contract is
  // held; at least 0.
  static std::int32_t CentreLevel(const pb::DPermitInfo& info);
  void CentreOnCurrent(const Quillon::UserData& = {});

  static void RegisterTemplateKinds();

 protected:
  void Awake() override { Bind(); }
  void Update() override { RefreshEndTime(); }
  void OnDestroy() override;

 private:
  void Bind();
  void RefreshEndTime();
  Quillon::ScheduledCallback CentreCallback();

  bool m_bound = false;
  bool m_show = false;
  engine::ScopedConnection m_contractClick;
  engine::ScopedConnection m_infoChange;
};

}  // namespace game
