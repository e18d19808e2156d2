// The campaign's chapter map: the chapter of the first unclaimed stage reward (never past the chapter opened
// on the board) as its map template of stage markers, the next main fight, the stage rewards claimed in stage
// order, and the players standing at the stages.
//
//   before showing      ranked (IsStageRankUnlock): 3515, then 3517 with the chapter's stages above 101;
//                       else in the boot camp: its 7115, and "Newbie/GetRoleInfoAsFriend" with the camp's
//                       ranked roles that are neither friends nor the player, "|"-joined; else nothing.
//                       The screen shows at once and redraws when the replies come
//   event 43 / show     the chapter's name, its map (loaded once per chapter while shown), the markers, the
//                       current and the reward marks, the clue popup of a newly uncovered clue (once: saved
//                       key 3), the scroll to the first node or chapter stage from the target on
//   btnFight            33501 at the last stage; 32504 below its level (the partner's level counts); else
//                       closes and starts the deploy (CurRepSn, mainChallenge, -1)
//   btnReward / 2214    2213 for CurAwardRepSn + 1; the reply's effect on the claimed marker, the reward
//                       overlay, and the card show for its first card
//   3518                the players at each stage, when shown and resultCode is 0; else its tip
//
// The handlers stay registered as long as the screen exists, so a reply that comes while it is hidden is
// handled too. An account-centre reply that is not JSON counts as a transport failure.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace pb {
class DChapterProgress;
class SCGetStageSnAward;
class SCRankChapterProgress;
}  // namespace pb

namespace game {

class ConfStageChapter;
class StageItem;

class ChapterMapPanel final : public engine::Cloneable<ChapterMapPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ChapterMapPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* goMyPos = nullptr;
  engine::GameObject* goMyRewardPos = nullptr;
  engine::ui::Button* btnReward = nullptr;
  engine::ui::Text* txtChapterName = nullptr;
  engine::ui::Button* btnFight = nullptr;
  engine::GameObject* transContent = nullptr;
  engine::ui::ScrollRect* slrView = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goNewChapter = nullptr;
  engine::GameObject* m_newbieRankGo = nullptr;
  engine::ui::Text* m_newbieRankPctLb = nullptr;
  engine::ui::Button* btnRank = nullptr;
  engine::GameObject* m_stageRankGo = nullptr;
  engine::ui::Button* m_stageRankBtn = nullptr;
  engine::ui::Text* m_stageRankPctLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ChapterMapCtrl final : public BaseCtrl {
 public:
  // The position the scroll view reads to bring a marker at y (in the content's space, up positive, its top
  // at 0) into view, for content of height H in a view of height V; none when the content is not taller
  // than the view.
  static std::optional<float> ScrollPosition(float y, float contentHeight, float viewHeight);
  // The chapter shown: that of the first unclaimed stage reward, never past the board's chapter.
  static std::int32_t GetCurrChapterSn();
  // The index in the chapter's clues of the clue to show now, if any.
  static std::optional<std::size_t> NewClueIndex(const ConfStageChapter& chapter, std::int32_t savedStage);
  // The "|"-joined account and role ids of the camp's ranked roles who are neither friends nor the player.
  struct CampMates {
    std::string accountIds;
    std::string humanIds;
  };
  static std::optional<CampMates> CampMatesToAsk();

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnFightClick();
  void OnRewardClick();
  void OnStageDataChange();
  void ShowChapter(std::int32_t stageChapterSn);

  std::int32_t curStageChapterSn() const { return m_curStageChapterSn; }
  engine::GameObject* mapRoot() const { return m_tChapter; }
  const std::optional<std::vector<retFriend>>& friends() const { return m_friends; }

 private:
  void OnGetResult(const std::string& reply);
  void OnSCGetStageSnAward(const pb::SCGetStageSnAward& msg);
  void OnSCRankChapterProgress(const std::shared_ptr<pb::SCRankChapterProgress>& msg);
  void CheckClue();
  void UnloadMap();
  void RefreshRankBtns();
  // Shows each marker's stage and players; the scroll target.
  StageItem* RefreshStageItems(const std::vector<StageItem*>& items);
  std::vector<StageItem*> StageItems() const;
  void PlaceMark(engine::GameObject* mark, StageItem* item);
  void GotoItem(const Quillon::UserData&);
  Quillon::ScheduledCallback GotoCallback();
  void SetSideBarsLayer(bool onMap);

  ChapterMapPanel* m_panel = nullptr;
  engine::GameObject* m_tChapter = nullptr;
  std::int32_t m_curStageChapterSn = -1;
  std::int32_t m_awardItemIdx = 0;
  std::int32_t m_aniItemIdx = -1;
  std::shared_ptr<const ConfStageChapter> m_curStageChapter;
  std::optional<std::vector<retFriend>> m_friends;
  std::optional<std::vector<std::shared_ptr<pb::DChapterProgress>>> m_chapterProgressList;
  engine::WeakRef<StageItem> m_scrollTarget;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
