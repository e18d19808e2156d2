// The tutorial: the queue of new unlocks whose show (the unlock card and its fly-in) is still to come, the
// record of the shows played (kept by the server under PlayedModUnlock), and the guides: templates whose
// children are steps shown on the Guide layer, each pointing at tagged controls of other screens.
//
//   CheckNeedGuide (first login)  the unlocks with showUnlock not yet played, stable-sorted by their first
//                                 condition's openValue (none last); the next show
//   CheckUnlockMod(autoPlay)      on Player_ModUnlockChange: the player's new unlocks queued; the next show
//                                 when no guide runs and no unlock screen is open
//   PlayUnlock                    not in a challenge: the next entry's FunctionUnlockPanel (guides off: its
//                                 end at once); an empty queue opens the held pairing and level-up shows;
//                                 Player_ModUnlockChange
//   CheckModUnlock(sn, order)     recorded and saved; sn 30 under a passed condition the next show; else each
//                                 type-1 guide of (sn, order) with Guide_PlayModUnlockGuide; else the next
//                                 show
//   PlayGuide                     Guide_PlayGuide; the template loaded onto the Guide canvas, step 0 shown;
//                                 a template that fails to load ends the guide (no completion is reported)
//   PlayNext                      0.04 s of real time apart at least: the step's controls released, the next
//                                 step shown with its target and disable checks; past the last, the end
//   the target check              no enabled control tagged: the guide hides behind HideGuidePanel (not for
//                                 "huobanshuxing_01"); else each control raised above the guide
//   OnTouch                       from the 9th touch of a step on: dialog 194 on the Guide layer, whose
//                                 confirm ends the guide (the step's controls released first)
//   the end                       Guide_PlayGuideEnd, "af_tutorial_completion", the dialog back on Top; the
//                                 next show on the stage tab
//
// A played list that cannot be read is logged on Dev and never saved over. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/ui/canvas.h"
#include "game/screens/played_mods.h"

namespace pb {
class DModInfo;
}

namespace game {

class ConfGuide;
class GuideButton;
class GuideDisableButton;

class GuideManager {
 public:
  static constexpr const char* kNoBlockerStep = "huobanshuxing_01";
  static constexpr double kMinNextSeconds = 0.04;
  static constexpr int kStuckTouches = 9;
  static constexpr int kStuckDialog = 194;
  static constexpr std::int32_t kStagedFunction = 30;

  static GuideManager& Instance() { return engine::Singleton<GuideManager>::Instance(); }

  void Init();
  void DeInit();
  // Relogin: the played list, the queue, the current unlock and guide go; the listener stays.
  void Reset();
  void ResetSingleton();

  void CheckNeedGuide();
  void CheckUnlockMod(bool autoPlay);
  void CheckModUnlock(std::int32_t sn, std::int32_t order);
  void PlayUnlock();
  void PlayGuide(std::shared_ptr<const ConfGuide> cfg);
  void PlayGuide(std::int32_t sn);
  void PlayNext();
  // Advances only while that guide runs on that step.
  void PlayNext(std::int32_t sn, int idx);
  void ShowGuide();
  void HideGuide(bool resistTouch);
  void OnTouch();
  void ClearTouchCount() { m_touchCount = 0; }

  bool isEnableGuide() const { return m_isEnableGuide; }
  void setEnableGuide(bool enable) { m_isEnableGuide = enable; }
  bool isInGuide() const { return m_isInGuide; }
  const std::shared_ptr<const ConfGuide>& curGuide() const { return m_curConfGuide; }
  // The sn of the guide that runs, 0 while none does.
  std::int32_t runningGuideSn() const;
  engine::GameObject* curGuideObject() const { return m_goCurGuide.Get(); }
  int curIdx() const { return m_curIdx; }
  const std::string& curGuideItemId() const { return m_curGuideItemId; }
  bool HasNewUnlockMod() const { return !m_lstNewUnlockMod.empty(); }
  const std::vector<std::shared_ptr<pb::DModInfo>>& NewUnlockMod() const { return m_lstNewUnlockMod; }
  const std::vector<ModInfo>& playedMods() const { return m_lstPlayedMods; }

  // The tagged controls, as they are enabled and disabled.
  void AddGuideButton(GuideButton* button);
  void RemoveGuideButton(GuideButton* button);
  void AddGuideDisableButton(GuideDisableButton* button);
  void RemoveGuideDisableButton(GuideDisableButton* button);
  // The target check, once on the next frame however many controls register in this one.
  void ScheduleTargetCheck();

  engine::ui::Canvas* guideCanvas() const { return m_canvas.Get(); }

 private:
  void ReadPlayed();
  void RecordPlayed(std::int32_t sn, std::int32_t order);
  bool UnlockScreenOpen() const;
  void OnGuideLoaded(const std::shared_ptr<const ConfGuide>& cfg, engine::GameObject* instance);
  void ShowStep(int idx);
  void FillTexts(engine::GameObject* step);
  void TargetCheck();
  void DisableCheck();
  void ReleaseStep(const std::string& nextId);
  void EndGuide(bool report);
  engine::GameObject* Step(int idx) const;
  std::vector<GuideButton*> EnabledButtons(const std::string& id) const;

  bool m_isEnableGuide = true;
  bool m_isInGuide = false;
  std::map<std::int32_t, std::vector<std::shared_ptr<const ConfGuide>>> m_dictGuideConf;
  std::vector<std::shared_ptr<pb::DModInfo>> m_lstNewUnlockMod;
  std::shared_ptr<pb::DModInfo> m_curModInfo;
  std::vector<ModInfo> m_lstPlayedMods;
  bool m_playedUnreadable = false;  // the server's list could not be read: it is never saved over
  std::shared_ptr<const ConfGuide> m_curConfGuide;
  engine::WeakRef<engine::GameObject> m_goCurGuide;
  int m_curIdx = -1;
  std::size_t m_textIdx = 0;
  std::string m_curGuideItemId;
  int m_touchIdx = -1;
  int m_touchCount = 0;
  double m_prePlayNextTime = -1;
  std::vector<engine::WeakRef<GuideButton>> m_lstAllGuideButton;
  std::vector<engine::WeakRef<GuideDisableButton>> m_lstAllGuideDisableButton;
  engine::WeakRef<engine::ui::Canvas> m_canvas;
  engine::ScopedConnection m_unlockListener;
  bool m_targetCheckScheduled = false;
  std::uint64_t m_loadTicket = 0;  // a template load for an earlier guide arrives to nothing
};

}  // namespace game
