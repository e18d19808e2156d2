// The lottery's result: the draws of one SCCardLottery revealed one by one, then listed. Opened by the
// lottery screen with the reply; a second open restarts with the new reply.
//
//   show        the skip button only outside the tutorial; the reveal of the first draw
//   reveal      card face down with its place "k/n", then at once the opening: the ring fills over 0.5 s
//               of game time, then the draw's details: a card (name, quality, race badge and cool-down for
//               skill cards, series, frames, the new mark of its isNew entry) or, for a 0 draw, the next
//               chip entry (count, frame, icon)
//   btnNext     the next draw; after the last, the summary for two or more draws, else close
//   btnSkip     the summary: one cell per draw (a card, or the next chip entry with its count), new marks;
//               during the tutorial the guide is shown again
//   btnBuy      draws again (CardModule::LotteryBuy); back key only while the summary shows
//   hide        Card_OnCardLotteryResultClosed
//
// Draws and chips are matched by one rule, reveal and summary alike: the k-th 0 draw takes the k-th chip
// entry. A card sn without a card row shows as an unknown card (no details); a reply whose isNew or chip list
// is shorter than its draws reads false and an empty chip for the missing entries. The share view
// (OnShowShareClick, ShowShare) is kept for a caller that fills its model; nothing does.
#pragma once

#include <any>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace engine {
class Camera;
}

namespace pb {
class DProduce;
class SCCardLottery;
}  // namespace pb

namespace game {

class BaseEntity;
class ConfCardLottery;
class UIShowEntity;

class CardLotteryResultPanel final : public engine::Cloneable<CardLotteryResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardLotteryResultPanel";

  engine::ui::Button* btnSkip = nullptr;
  engine::ui::Image* imgCost = nullptr;
  engine::ui::Text* txtCostGold = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::ui::Button* btnShowShare = nullptr;
  engine::GameObject* goBigBG = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* goShow = nullptr;
  engine::GameObject* goCard = nullptr;
  engine::ui::Button* btnOpen = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::ui::Button* btnNext = nullptr;
  engine::GameObject* goBG = nullptr;
  engine::GameObject* goCardInfo = nullptr;
  engine::GameObject* goShowAni = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::GameObject* goNew = nullptr;
  engine::ui::Text* txtIdx = nullptr;
  engine::GameObject* goCardChip = nullptr;
  engine::GameObject* goCardChip2 = nullptr;
  engine::ui::Image* imgChipQuality = nullptr;
  engine::ui::Image* imgChipIcon = nullptr;
  engine::ui::Text* txtChipNum = nullptr;
  engine::GameObject* goShare = nullptr;
  engine::ui::Image* imgTypeShare = nullptr;
  engine::ui::Text* txtQuality = nullptr;
  engine::ui::Text* txtNameShare = nullptr;
  engine::GameObject* goNewShare = nullptr;
  engine::ui::Button* btnShareNext = nullptr;
  engine::GameObject* goResult = nullptr;
  UIList* lstCards = nullptr;
  engine::ui::Text* txtCardSkillCD = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardLotteryResultCtrl final : public BaseCtrl {
 public:
  static constexpr float kOpenSeconds = 0.5f;

  ~CardLotteryResultCtrl() override;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  // Data: a std::shared_ptr<pb::SCCardLottery>; anything else shows nothing.
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  // The back key closes only the summary.
  void CancelPanel() override;

  // The view's bindings.
  void OnCloseClick();
  void OnNextClick();
  void OnOpenClick();
  void OnShareNextClick() { ShowInfo(); }
  void OnShowShareClick();
  void OnBuyClick();
  void OnSkipClick() { ShowResult(); }
  void ShowShare();

  int cardIdx() const { return m_cardIdx; }
  int chipIdx() const { return m_chipIdx; }

 private:
  bool ShowNext();
  void OnOpenComplete();
  void ShowInfo();
  void ShowResult();
  void OnLotteryUpdate();
  void StopOpening();
  void SwitchToShareCamera();
  void OnEntityAssetLoaded(BaseEntity* obj);
  std::int32_t DrawSn(int index) const;
  bool DrawIsNew(int index) const;
  // The chip entry at that position; none past the reply's list.
  std::shared_ptr<pb::DProduce> Chip(int index) const;

  CardLotteryResultPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCCardLottery> m_msgData;
  int m_cardIdx = -1;
  int m_chipIdx = -1;
  engine::Camera* m_MainCamera = nullptr;
  engine::Camera* m_ShowCamera = nullptr;
  std::shared_ptr<UIShowEntity> m_Entity;
  engine::Transform* m_goPos = nullptr;
  std::shared_ptr<const ConfCardLottery> m_cfgLottery;
  int m_openTween = 0;
};

}  // namespace game
