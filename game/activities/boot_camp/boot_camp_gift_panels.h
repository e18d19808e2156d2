// The boot camp's first-pass gifts, a claim with its rolling gold, the claims of a gift, and graduation.
//
//   BootCampGiftsPanel          opened: CSNewbieGift, shown on its reply (unclaimed first, then by stage,
//                               highest first); a passer not cached asks for today's ranking once; a claim
//                               reply (7128) marks its row and, with none left unclaimed, turns dot 35 off
//   BootCampGiftItem            the passers' heads (cached records only), the stage, the pass date and time
//                               ("yyyy.MM.dd", "HH:mm:ss", UTC+8); a tap: claimed → the claims, else the
//                               claim
//   BootCampGiftGetPanel        opened with the gift: CSNewbieGiftGet; the gold rolls up to the claim;
//   closed:
//                               the reward popup, then the gift's claims
//   BootCampGiftGetRecordPanel  opened with the gift: CSNewbieGiftGetRecord; the claims by gold, highest
//   first,
//                               equal gold latest first; counts and sums against the totals; the own claim
//   BootCampGradurationPanel    opened: today's ranking asked for and waited for; the race summed up, the
//   gold
//                               rolling up to the share (total over the ranked members, rounded up; the total
//                               itself with nobody ranked); the award button sends CSNewbieEndAward
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DNewbieGift;
class DNewbieGiftGet;
class SCNewbieGift;
class SCNewbieGiftGet;
class SCNewbieGiftGetRecord;
}  // namespace pb

namespace game {

class NumberScroll;
class RoleHeadInfo;

class BootCampGiftItem final : public engine::Cloneable<BootCampGiftItem, UIListItem> {
 public:
  BootCampGiftItem() = default;
  BootCampGiftItem(const BootCampGiftItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_roleHeadInfo1 = nullptr;
  RoleHeadInfo* m_roleHeadInfo2 = nullptr;
  engine::ui::Text* m_stageNameLb = nullptr;
  engine::ui::Text* m_time1Lb = nullptr;
  engine::ui::Text* m_time2Lb = nullptr;
  engine::GameObject* m_awardGo = nullptr;
  engine::GameObject* m_hasAwardedGo = nullptr;
  engine::ui::Button* m_button = nullptr;

  // Takes a std::shared_ptr<pb::DNewbieGift>.
  void UpdateData(const std::any& data) override;
  void ChangeAwardStatus(bool awarded);
  std::int32_t StageSn() const;
  const std::shared_ptr<pb::DNewbieGift>& Gift() const { return m_newbieGift; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void RefreshMarks();
  void OnTap() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DNewbieGift> m_newbieGift;
};

class BootCampGiftsPanel final : public engine::Cloneable<BootCampGiftsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampGiftsPanel";

  UIList* m_giftList = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampGiftsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_reply != nullptr; }
  void OnPanelShow(const std::any& data) override;

 private:
  void OnGifts(const std::shared_ptr<pb::SCNewbieGift>& reply);
  void OnClaimed(const pb::SCNewbieGiftGet& reply);

  BootCampGiftsPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCNewbieGift> m_reply;
};

class BootCampGiftGetPanel final : public engine::Cloneable<BootCampGiftGetPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampGiftGetPanel";

  NumberScroll* m_numberScroll = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampGiftGetCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_reply != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  BootCampGiftGetPanel* m_panel = nullptr;
  std::shared_ptr<pb::DNewbieGift> m_gift;
  std::shared_ptr<pb::SCNewbieGiftGet> m_reply;
};

class BootCampGiftGetRecordItem final : public engine::Cloneable<BootCampGiftGetRecordItem, UIListItem> {
 public:
  BootCampGiftGetRecordItem() = default;
  BootCampGiftGetRecordItem(const BootCampGiftGetRecordItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* m_timeLb = nullptr;
  engine::ui::Text* m_goldLb = nullptr;

  // Takes a std::shared_ptr<pb::DNewbieGiftGet>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DNewbieGiftGet>& Claim() const { return m_claim; }

 private:
  std::shared_ptr<pb::DNewbieGiftGet> m_claim;
};

class BootCampGiftGetRecordPanel final : public engine::Cloneable<BootCampGiftGetRecordPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampGiftGetRecordPanel";

  RoleHeadInfo* m_roleHeadInfo1 = nullptr;
  RoleHeadInfo* m_roleHeadInfo2 = nullptr;
  engine::ui::Text* m_stageNameLb = nullptr;
  engine::ui::Text* m_time1Lb = nullptr;
  engine::ui::Text* m_time2Lb = nullptr;
  engine::ui::Text* m_awardNumLb = nullptr;
  engine::ui::Text* m_awardGoldLb = nullptr;
  UIList* m_recordList = nullptr;
  BootCampGiftGetRecordItem* m_selfItem = nullptr;
  engine::ui::Button* m_gotoChatBtn = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampGiftGetRecordCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_reply != nullptr; }
  void OnPanelShow(const std::any& data) override;

 private:
  BootCampGiftGetRecordPanel* m_panel = nullptr;
  std::shared_ptr<pb::DNewbieGift> m_gift;
  std::shared_ptr<pb::SCNewbieGiftGetRecord> m_reply;
};

class BootCampGradurationPanel final : public engine::Cloneable<BootCampGradurationPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampGradurationPanel";

  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* m_numLb = nullptr;
  engine::ui::Text* m_highestStageNameLb = nullptr;
  engine::ui::Text* m_totalStageNumLb = nullptr;
  engine::ui::Text* m_totalGoldLb = nullptr;
  NumberScroll* m_numberScroll = nullptr;
  engine::ui::Text* m_rankLb = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::ui::Text* m_passPctLb = nullptr;
  engine::ui::Button* m_awardBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampGradurationCtrl final : public BaseCtrl {
 public:
  void Init() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnAward();

  // The share each ranked member's gold rolls up to: the total over the members, rounded up; the total
  // itself when nobody is ranked.
  static std::int32_t GoldShare(std::int32_t totalGold, std::size_t members);

 private:
  BootCampGradurationPanel* m_panel = nullptr;
};

// The gifts in list order: unclaimed first, then by challenge stage, highest first.
void SortGifts(std::vector<std::shared_ptr<pb::DNewbieGift>>& gifts);
// The claims in list order: most gold first, equal gold latest first.
void SortClaims(std::vector<std::shared_ptr<pb::DNewbieGiftGet>>& claims);

}  // namespace game
