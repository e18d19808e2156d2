// The clothing level-up screen: one owned piece that grows, its star and level, experience, bonus, the text
// of its star, the linked cards and the cost; btnUp asks the server to level it and the answer's crits play
// one after another as a chain of effects. Opened with a boxed sn (std::int32_t).
//
//   shown            btnUp on; the refresh: a copy of the module's record (none: nothing drawn),
//   CSClothingSetNew
//                    {[sn]} while it is new, the piece drawn
//   btnUp            off, CSClothingAddLv {sn}
//   SCClothingAddLv  a sysMsg: its tip, btnUp on. Else the chain plays the crits in order:
//     a crit         drawn afresh; its kind's effect (goUpAni's child) replayed with "+addExp" in its text,
//     and
//                    hidden after its hide time (0.6 s, or the end of its last tween not on an object
//                    "Show"); its step time is 0.3 s or the end of its last tween on "Show"
//     no level       exp += addExp, counted and filled over the step time; the next crit after the hide time
//     a level        t = hide × (row exp − exp) / addExp (0 for an addExp of 0 or less, at most the hide
//                    time); the bar fills and the count runs to the row's exp over t; the level rises
//                    (imgLvPro over the hide time), or at the star's last level the star does and the level
//                    is 0; exp keeps the overflow. After t: goLvUpAni replays (hidden after m_hideLvUpTime),
//                    the bar and the count run from 0 to the overflow over hide − t; then the star-up show
//                    opens when a star was gained, and the next crit plays
//     the end        btnUp on, the refresh
//   hidden           the chain stops; an answer that comes while hidden plays nothing
//
// The chain plays on the screen's own copy of the record, so the module's record stays what the server sent.
// A level row's exp of 0 and a top level of 0 show full bars. Timers are in game time.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/clothing.msg.h"

namespace game {

class ClothingItem;
class NumberScroll;

class FashionUpgeradPanel final : public engine::Cloneable<FashionUpgeradPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FashionUpgeradPanel";

  ClothingItem* item = nullptr;
  engine::ui::Text* txtStar = nullptr;
  engine::ui::Text* txtLv = nullptr;
  engine::GameObject* goMaxStar = nullptr;
  engine::GameObject* goMax = nullptr;
  engine::GameObject* goCanUp = nullptr;
  engine::ui::Text* txtLimit = nullptr;
  engine::ui::Text* txtAddAttr = nullptr;
  engine::ui::Text* txtSkillAdd = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::ui::Image* imgCost = nullptr;
  UIList* lstAllCards = nullptr;
  engine::ui::Button* btnUp = nullptr;
  engine::ui::Image* imgLvPro = nullptr;
  NumberScroll* nsExp = nullptr;
  engine::ui::Text* txtMaxExp = nullptr;
  // One group and one experience bar per body part, by part: goPros' children, each with its imgExpPro.
  std::vector<engine::GameObject*> goPros;
  std::vector<engine::ui::Image*> imgExpPro;
  // By crit kind: goUpAni's children, and the text named txtAddExp in each.
  engine::GameObject* goUpAni = nullptr;
  std::vector<engine::ui::Text*> txtAddExp;
  engine::GameObject* goLvUpAni = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FashionUpgeradCtrl final : public BaseCtrl {
 public:
  static constexpr float kDefaultHideTime = 0.6f;
  static constexpr float kDefaultStepTime = 0.3f;
  static constexpr const char* kShowTween = "Show";

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void Refresh();
  void OnUpClick();

  std::int32_t clothingSn() const { return m_clothingSn; }
  const std::shared_ptr<pb::DClothingInfo>& info() const { return m_info; }
  float hideLvUpTime() const { return m_hideLvUpTime; }
  std::size_t aniIdx() const { return m_AniIdx; }
  bool playing() const { return m_playing; }

 private:
  struct EffectTimes {
    float hide = kDefaultHideTime;
    float step = kDefaultStepTime;
  };
  static EffectTimes TimesOf(engine::GameObject* effect);
  static void Replay(engine::GameObject* effect);

  void Draw();
  void OnSCClothingAddLv(const pb::SCClothingAddLv& reply);
  void ChainStep(const Quillon::UserData& = {});
  void LevelUpStep(const Quillon::UserData& = {});
  void AfterLevelUp(const Quillon::UserData& = {});
  void HideEffect(const Quillon::UserData& = {});
  void HideLvUpAni(const Quillon::UserData& = {});
  void StopChain();
  void Schedule(float seconds, void (FashionUpgeradCtrl::*step)(const Quillon::UserData&));
  engine::ui::Image* ExpBar() const;
  // Fills a bar to `to` over the seconds (at once for none), replacing the bar's running fill.
  void FillTo(engine::ui::Image* bar, int& tween, float to, float seconds);
  void CountTo(std::int32_t from, std::int32_t to, float seconds);

  FashionUpgeradPanel* m_panel = nullptr;
  std::int32_t m_clothingSn = 0;
  std::shared_ptr<pb::DClothingInfo> m_info;
  std::vector<std::shared_ptr<pb::DClothingCrit>> m_allCritInfo;
  std::size_t m_AniIdx = 0;
  float m_hideLvUpTime = kDefaultHideTime;
  bool m_playing = false;

  // The crit being played: its effect, times and, for a level, its t and whether a star was gained.
  engine::GameObject* m_effect = nullptr;
  EffectTimes m_times;
  float m_levelTime = 0;
  bool m_starUp = false;
  int m_expTween = 0;
  int m_lvTween = 0;
};

}  // namespace game
