/*
 * Draws one stage marker on the chapter map and opens the popups behind its buttons. The template
 * creates the component, Bind finds the widgets once, and ShowInfo sets the whole look from the
 * stage's config and the player's progress. SetPlayerInfos then adds the players standing there;
 * it has to come after ShowInfo, which hides their button. PlayAni runs apart from this: a timer
 * and an asynchronous load race, and m_aniRunning tells the load whether its effect is still
 * wanted. The click handlers use what the last ShowInfo and SetPlayerInfos stored.
 */
#include "game/activities/campaign/stage_item.h"

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/media/sprite.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_template.h"
#include "game/battle/stage_types.h"
#include "game/config/conf_function.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/social/rank.msg.h"

namespace game {

namespace {

constexpr auto kStageItemSmallStage = static_cast<std::int32_t>(pb::EStageType::STSmall);
constexpr auto kBigStage = static_cast<std::int32_t>(pb::EStageType::STBig);
constexpr std::int32_t kUnlockOnStagePassed = 2;

// Direct children only. A missing parent gives an empty list, so the loops over flags and lights
// simply do nothing.
std::vector<engine::GameObject*> ChildrenOf(engine::GameObject* parent) {
  std::vector<engine::GameObject*> children;
  if (!parent) return children;
  for (engine::Transform* child : parent->transform()->children()) children.push_back(child->gameObject());
  return children;
}

template <class T>
T* ComponentUnder(const engine::Transform* root, std::string_view name) {
  engine::GameObject* object = FindNamed(root, name);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void StageItem::RegisterTemplateKinds() {
  engine::ui::UiTemplate::RegisterKind(
      kKind, [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
        auto* item = object.AddComponent<StageItem>();
        // A template that leaves the attribute out keeps the component's own default of 1.2
        // seconds.
        item->aniDisplayTime = node.GetFloat("aniDisplayTime", item->aniDisplayTime);
      });
  engine::ui::UiTemplate::RegisterKind(SmallStageName::kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<SmallStageName>();
                                       });
}

void StageItem::Awake() {
  Bind();
  m_clicks.push_back(BindClick(btnReawrd, this, [this] { OnRewardClick(); }));
  m_clicks.push_back(BindClick(btnFriends, this, [this] { OnFriendsClick(); }));
  m_clicks.push_back(BindClick(btnFunUnlock, this, [this] { OnFunClick(); }));
}

// The timer's callback is bound to this object, so it must be cancelled before the marker goes, or
// it would run on a destroyed one. An effect still showing is given back here too, since EndAni
// will no longer do it.
void StageItem::OnDestroy() {
  m_clicks.clear();
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(EndAniCallback());
  if (m_goAniEffect) PrefabLoader::Destroy(std::exchange(m_goAniEffect, nullptr));
}

// Each entry point that touches widgets calls this first, because a marker may be filled before
// its Awake has run. m_bound keeps the repeated calls cheap and stops the name lookups from
// running again.
void StageItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  for (std::size_t k = 0; k < txtNames.size(); ++k) {
    txtNames[k] = FindNamedWidget<engine::ui::Text>(root, "txtNames" + std::to_string(k));
    goAwards[k] = FindNamed(root, "goAwards" + std::to_string(k));
  }
  goAniSmall = FindNamed(root, "goAniSmall");
  goAniBig = FindNamed(root, "goAniBig");
  goAniNode = FindNamed(root, "goAniNode");
  goAniChapter = FindNamed(root, "goAniChapter");
  goUI = FindNamed(root, "goUI");
  goFunUnlock = FindNamed(root, "goFunUnlock");
  imgFunIcon = FindNamedWidget<engine::ui::Image>(root, "imgFunIcon");
  arfIcon = ComponentUnder<engine::ui::AspectRatioFitter>(root, "imgFunIcon");
  // ShowInfo fits the icon to its sprite through this component, so it is added when the
  // template's icon has none.
  if (!arfIcon && imgFunIcon)
    arfIcon = imgFunIcon->gameObject()->AddComponent<engine::ui::AspectRatioFitter>();
  btnFunUnlock = FindNamedWidget<engine::ui::Button>(root, "btnFunUnlock");
  goFlags = ChildrenOf(FindNamed(root, "goFlags"));
  goLights = ChildrenOf(FindNamed(root, "goLights"));
  goEffect = FindNamed(root, "goEffect");
  btnReawrd = FindNamedWidget<engine::ui::Button>(root, "btnReawrd");
  btnFriends = FindNamedWidget<engine::ui::Button>(root, "btnFriends");
  friend1 = ComponentUnder<RoleHeadInfo>(root, "friend");
  friend2 = ComponentUnder<RoleHeadInfo>(root, "friend2");
  goFriendNum = FindNamed(root, "goFriendNum");
  txtFriendNums = FindNamedWidget<engine::ui::Text>(root, "txtFriendNums");
}

// One matching sub-condition is enough for a function with several. Null means that passing the
// stage unlocks nothing that is to be shown.
std::shared_ptr<const ConfFunction> StageItem::UnlockedFunction(std::int32_t stageSn) {
  for (const auto& fun : ConfFunction::array()) {
    if (!fun->showUnlock()) continue;
    for (const auto& sub : fun->confFunctionsub()) {
      if (sub.openType() == kUnlockOnStagePassed && sub.openValue() == stageSn) return fun;
    }
  }
  return nullptr;
}

void StageItem::ShowInfo(const std::shared_ptr<const ConfStage>& cfgStage) {
  Bind();
  if (!cfgStage) return;
  const std::int32_t type = cfgStage->type();
  // The type picks the style slot: small is 101 and gives 0, big is 102 and gives 1, up to slot 3.
  // A type outside the four, or a template without this slot's label or award mark, leaves the
  // marker as it was, m_cfgStage included.
  const std::int32_t k = type - kStageItemSmallStage;
  if (k < 0 || k >= static_cast<std::int32_t>(txtNames.size())) return;
  if (!txtNames[static_cast<std::size_t>(k)] || !goAwards[static_cast<std::size_t>(k)]) return;
  const PlayerModule& player = PlayerModule::Instance();
  const std::int32_t c = player.CurRepSn();
  const std::int32_t a = player.CurAwardRepSn();
  const std::int32_t sn = cfgStage->sn();

  // Hidden until SetPlayerInfos finds somebody at this stage; a reused marker would otherwise keep
  // the button of its former stage.
  SetShown(btnFriends, false);
  // Small stages well behind the player disappear while bigger ones stay. With c = 12 and a = 9
  // the bound is min(12, 10) = 10, so small stage 9 is hidden and stage 10 shown.
  gameObject()->SetActive(type >= kBigStage || sn >= std::min(c, a + 1));
  const auto chapter = ConfStageChapter::Get(cfgStage->stageChapterSn());
  engine::ui::Text* number = txtNames[static_cast<std::size_t>(k)];
  // The label counts from the chapter's first stage: with a chapter starting at 21, stage 25 reads
  // 5.
  SetText(number, std::to_string(sn - (chapter ? chapter->startStageSN() : 0) + 1));
  SetShown(number, type > kStageItemSmallStage && sn > a);
  SetShown(goAniSmall, IsStageType(type, pb::EStageType::STSmall));
  SetShown(goAniBig, IsStageType(type, pb::EStageType::STBig));
  SetShown(goAniNode, IsStageType(type, pb::EStageType::STNode));
  SetShown(goAniChapter, IsStageType(type, pb::EStageType::STChapter));
  SetShown(btnReawrd, sn > a && type > kBigStage);
  // Passed but not yet claimed: with a = 9 and c = 12 the mark shows on stages 10 and 11.
  SetShown(goAwards[static_cast<std::size_t>(k)], a < sn && sn < c);
  for (engine::GameObject* flag : goFlags) SetShown(flag, sn <= a);
  for (engine::GameObject* light : goLights) SetShown(light, sn > a);

  // The next stage to claim never shows an unlock icon, only those after it: a = 9 gives t = 10,
  // so icons start at stage 11. Before the first claim a is 0 and the current stage takes that
  // place.
  const std::int32_t t = a != 0 ? a + 1 : c;
  bool iconShown = false;
  if (sn > t) {
    if (auto fun = UnlockedFunction(sn)) {
      widgets::LoadSprite(imgFunIcon, fun->unlockIcon());
      if (arfIcon && imgFunIcon && imgFunIcon->spriteAsset()) {
        const engine::Rect rect = imgFunIcon->spriteAsset()->rect();
        // The fitter takes width over height, so a 120 by 80 sprite gives 1.5. The check keeps an
        // empty rect from dividing by zero.
        if (rect.height > 0) arfIcon->setAspectRatio(rect.width / rect.height);
      }
      m_unlockCfgFun = std::move(fun);
      iconShown = true;
    }
  }
  SetShown(goFunUnlock, iconShown);
  m_cfgStage = cfgStage;
}

// The list is stored before the early return because OnFriendsClick chooses by it: with a list the
// popup shows those players, without one it asks by stage number. Three players show two heads and
// the count 3; a single player shows one head and no count.
void StageItem::SetPlayerInfos(const std::optional<std::vector<retFriend>>& lstFriends) {
  Bind();
  m_lstFriends = lstFriends;
  if (!lstFriends || lstFriends->empty()) return;
  const std::vector<retFriend>& list = *lstFriends;
  SetShown(btnFriends, true);
  if (friend1) friend1->ShowInfo(list[0]);
  SetShown(friend2, list.size() > 1);
  if (friend2 && list.size() > 1) friend2->ShowInfo(list[1]);
  SetShown(goFriendNum, list.size() > 1);
  SetText(txtFriendNums, std::to_string(list.size()));
}

// The heads come from the roles sent, but the count comes from num, which can be larger: two roles
// with num 17 show two heads and 17.
void StageItem::SetPlayerInfos(const std::shared_ptr<pb::DChapterProgress>& progress) {
  Bind();
  if (!progress) return;
  const auto& roles = progress->dHumanBase();
  SetShown(btnFriends, true);
  if (friend1 && !roles.empty() && roles[0]) friend1->ShowInfo(*roles[0]);
  SetShown(friend2, roles.size() > 1);
  if (friend2 && roles.size() > 1 && roles[1]) friend2->ShowInfo(*roles[1]);
  SetShown(goFriendNum, progress->num() > 1);
  SetText(txtFriendNums, std::to_string(progress->num()));
}

// Scheduling and cancelling both build the callback here, so that they name the same object,
// method and label.
Quillon::ScheduledCallback StageItem::EndAniCallback() {
  return Quillon::ScheduledCallback(this, &StageItem::EndAni, "StageItem.EndAni");
}

void StageItem::PlayAni(bool activeSelf) {
  Bind();
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (application) {
    // A second call restarts the clock; without the cancel, the first call's timer would end the
    // new effect early.
    application->CancelScheduledCallback(EndAniCallback());
    m_aniRunning = application->ScheduleCallback(aniDisplayTime, false, EndAniCallback());
  }
  // The load can finish after the marker is destroyed, so the callback holds a weak reference and
  // returns the effect when nobody is left to take it.
  const engine::WeakRef<StageItem> self(this);
  PrefabLoader::LoadAsync(AssetLoaderEx::GetBundleName(kEffect, BundleType::Effect), kEffect,
                          [self, activeSelf](engine::GameObject* effect) {
                            StageItem* item = self.Get();
                            if (!item) {
                              PrefabLoader::Destroy(effect);
                              return;
                            }
                            item->OnEffectLoaded(effect);
                            // Hidden only once the load has finished, so the marker does not
                            // vanish while the effect is still loading.
                            if (!activeSelf) SetShown(item->goUI, false);
                          });
}

void StageItem::OnEffectLoaded(engine::GameObject* effect) {
  // Its time is up already: the effect would otherwise stay for good.
  if (!m_aniRunning || !goEffect) {
    PrefabLoader::Destroy(effect);
    return;
  }
  // Two quick PlayAni calls can both deliver an effect; the later one replaces the earlier, which
  // would otherwise be left without an owner.
  if (m_goAniEffect) PrefabLoader::Destroy(m_goAniEffect);
  engine::Transform* trans = effect->transform();
  trans->SetParent(goEffect->transform(), false);
  trans->setLocalRotation(engine::QuaternionEuler({-90, 0, 0}));
  trans->setLocalPosition({0, 0, 0});
  // The scale goes on the holder, not the effect: 50 for a small stage, 75 for the bigger ones and
  // for a marker without a stage.
  const float scale = m_cfgStage && m_cfgStage->type() < kBigStage ? 50.0f : 75.0f;
  goEffect->transform()->setLocalScale({scale, scale, scale});
  m_goAniEffect = effect;
}

void StageItem::EndAni(const Quillon::UserData&) {
  // Clearing the flag makes an effect that is still loading go straight back in OnEffectLoaded.
  m_aniRunning = false;
  if (m_goAniEffect) PrefabLoader::Destroy(std::exchange(m_goAniEffect, nullptr));
}

void StageItem::OnRewardClick() {
  if (m_cfgStage) widgets::OpenScreen("StageRewardPanel", StageRewardTarget{m_cfgStage, transform()});
}

void StageItem::OnFriendsClick() {
  if (m_lstFriends) {
    widgets::OpenScreen("PointListPanel", *m_lstFriends);
  } else if (m_cfgStage) {
    widgets::OpenScreen("PointListPanel", m_cfgStage->sn());
  }
}

void StageItem::OnFunClick() {
  if (m_unlockCfgFun) widgets::OpenScreen("FunctioninfoPanel", m_unlockCfgFun);
}

// Searched anew on each call and not cached; null when the label has no text under it.
engine::ui::Text* SmallStageName::txtName() {
  const auto texts = gameObject()->GetComponentsInChildren<engine::ui::Text>(true);
  return texts.empty() ? nullptr : texts.front();
}

}  // namespace game
