// The chapter board: a region's chapters as cards (passed, current or locked) with the clues uncovered in
// them, and the opening of a new chapter; the new-clue and new-region popups.
//
//   B (board chapter)    min(chapter of CurRepSn, CurStageChapter); P (clue progress) min(CurChallengeSn,
//                        CurAwardRepSn); a clue is uncovered when its unlockStage <= P
//   shown ([clue index]) the region of B, its card centred ((y + H - V/2) / (H - V), not clamped; nothing for
//                        content no taller than the view) and the given clue played on it
//   HasNewChapter        the hand-over: B's card turns passed, CurStageChapter + 1 at once, the next card is
//                        scrolled to and unlocks; after a region's last card the new-region popup, and on its
//                        close (event 124) the next region with its first card unlocking
//   a card's button      closes the board and opens the chapter map
//   NewCluePanel         its button opens the board with the clue, raises 125 and closes
//   NewRegionPanel       its hide raises 124
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfStageChapter;

class ChapterClueItem final : public engine::Cloneable<ChapterClueItem, UIListItem> {
 public:
  ChapterClueItem() = default;
  ChapterClueItem(const ChapterClueItem& other) : Cloneable(other) {}

  engine::ui::Text* txtDesc = nullptr;

  // Takes a ClueRow.
  void UpdateData(const std::any& data) override;

  struct ClueRow {
    std::string clue;
    std::int32_t unlockStage = 0;
  };
};

class BlackListItem final : public engine::Cloneable<BlackListItem, UIListItem> {
 public:
  BlackListItem() = default;
  BlackListItem(const BlackListItem& other) : Cloneable(other) {}

  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtUnlock = nullptr;
  engine::ui::Image* imgBG = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::GameObject* goInfo = nullptr;
  engine::GameObject* goContent = nullptr;
  engine::GameObject* goPassed = nullptr;
  engine::GameObject* goLocked = nullptr;
  engine::GameObject* goNew = nullptr;
  engine::ui::Button* btnItem = nullptr;
  UIList* lstAllClue = nullptr;

  // Takes a std::shared_ptr<const ConfStageChapter>.
  void UpdateData(const std::any& data) override;
  // Plays the clue row's "Scale" and fades the next row in after it.
  void PlayClue(int idx);
  const std::shared_ptr<const ConfStageChapter>& cfgChapter() const { return m_cfgChapter; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
  std::shared_ptr<const ConfStageChapter> m_cfgChapter;
  engine::ScopedConnection m_click;
};

class BlacklistPanel final : public engine::Cloneable<BlacklistPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BlacklistPanel";

  engine::ui::Text* txtName = nullptr;
  UIList* lstAllChapters = nullptr;
  engine::ui::ScrollRect* slrView = nullptr;
  engine::ui::Button* btnLeft = nullptr;
  engine::ui::Button* btnRight = nullptr;
  engine::ui::Button* btnClosePanel = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BlacklistCtrl final : public BaseCtrl {
 public:
  // The board chapter B and the clue progress P.
  static std::int32_t BoardChapter();
  static std::int32_t ClueProgress();
  // The scroll position that centres a card at y (up positive from the content's top) in content of height
  // H and a view of height V; none when the content is not taller than the view.
  static std::optional<float> CentrePosition(float y, float contentHeight, float viewHeight);

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  void GotoGroup(std::int32_t group, bool autoPos);
  std::int32_t curGroup() const { return m_curGroup; }
  BlackListItem* Card(int index) const;

 private:
  void PlayAnimation(int curIdx);
  void OnNewRegionClose();
  void OnMoved();
  void PlayUnlock(BlackListItem* card);
  std::optional<float> CentreOf(BlackListItem* card) const;
  void ScrollTo(float to, float seconds, bool thenUnlock);
  void After(float seconds, std::function<void()> action);
  void RunDue(const Quillon::UserData& userData);

  BlacklistPanel* m_panel = nullptr;
  std::int32_t m_curGroup = 0;
  std::int32_t m_maxGroup = 0;
  BlackListItem* m_AniItem = nullptr;
  std::int32_t m_curChapter = 0;
  int m_PlayClueAniIdx = -1;
  // The running scroll tween (game time).
  struct ScrollTween {
    float from = 0, to = 0, seconds = 0, elapsed = 0;
    bool thenUnlock = false;
  };
  std::optional<ScrollTween> m_tween;
  std::vector<std::shared_ptr<std::function<void()>>> m_pending;
};

class NewCluePanel final : public engine::Cloneable<NewCluePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NewCluePanel";
  engine::ui::Button* btnGoto = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class NewClueCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
  void OnGotoClick();

 private:
  std::int32_t m_clueIdx = -1;
};

class NewRegionPanel final : public engine::Cloneable<NewRegionPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NewRegionPanel";
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class NewRegionCtrl final : public BaseCtrl {
 public:
  void OnPanelHide() override;
};

}  // namespace game
