/*
 * Sets up a hero fighter from its card row and ties its weapons to its visibility. Init starts the
 * model load; when the model is in, OnLoadedAsset keeps the model's own animator controller,
 * requests the weapons and puts the hero in its waiting state. Weapons arrive later through
 * callbacks that count m_leftLoadCount down, and IsAllAssetLoaded waits for that count to reach 0.
 * From then on RefreshVisible passes the real visibility on to the weapon models and the
 * controller. UnloadWeapon undoes all of this and has to run before the base class's own teardown.
 */
#include "game/battle/hero_entity.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_model.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

// A weapon entry "modelSn;bindPoint"; none unless it splits into exactly two parts.
std::optional<std::pair<std::string, std::string>> WeaponEntry(const std::string& entry) {
  // "Blade;t_back1" gives the pair "Blade" and "t_back1"; "no bind point" has no separator and
  // "Blade;t_back1;extra" has two, so both give nothing.
  const std::size_t cut = entry.find(';');
  if (cut == std::string::npos || entry.find(';', cut + 1) != std::string::npos) return std::nullopt;
  return std::make_pair(entry.substr(0, cut), entry.substr(cut + 1));
}

}  // namespace

HeroEntity::~HeroEntity() = default;

// The card and the weapon choice are stored before the model is requested, because LoadWeapon
// reads both once the model is in. Without a card the hero gets its layer but no name, hp or
// model.
void HeroEntity::Init(std::shared_ptr<const ConfCardAddStar> cfgCard, bool isFirstWeapon) {
  FighterEntity::Init();
  m_needHurtNumTips = false;
  m_cfgCard = std::move(cfgCard);
  m_isFirstWeapon = isFirstWeapon;
  setLayer("Player");
  if (!m_cfgCard) return;
  if (const auto card = ConfCard::Get(m_cfgCard->sn())) setName(card->name());
  setHpMax(1);
  m_hpCur = 1;
  LoadAssetBySn(m_cfgCard->petModelSn(), BundleType::Character, PrefabCategory::Pet);
}

// The weapons go first, while the animator may still be there to get its own controller back. If
// OnUnloadedAsset follows, its second UnloadWeapon finds an empty list and no weapon controller.
void HeroEntity::DeInit() {
  UnloadWeapon();
  FighterEntity::DeInit();
}

bool HeroEntity::IsAllAssetLoaded() const {
  return FighterEntity::IsAllAssetLoaded() && m_leftLoadCount == 0;
}

// The master's side wins while the master is alive; with no master, or one already destroyed, the
// hero answers for itself.
bool HeroEntity::IsFriendly() const {
  FighterEntity* master = Master();
  return master ? master->IsFriendly() : FighterEntity::IsFriendly();
}

// The master must already be owned by a shared_ptr, or shared_from_this throws. Only a weak
// reference is kept, so a hero does not keep its master alive; null clears it.
void HeroEntity::setMaster(FighterEntity* master) {
  m_master = master ? std::static_pointer_cast<FighterEntity>(master->shared_from_this())
                    : std::weak_ptr<FighterEntity>();
}

void HeroEntity::RefreshVisible() {
  FighterEntity::RefreshVisible();
  ShowWeapon(RealVisible());
}

void HeroEntity::setIsActive(bool active) {
  m_isActive = active;
  if (active) return;
  m_hideInBattle = false;
  setVisible(false);
}

// Only the weapon models react here; the animator keeps its current controller, so the hero goes
// on moving as an armed one while its weapon is hidden.
void HeroEntity::setIsHideWeaponInAct(bool hide) {
  if (hide == m_isHideWeaponInAct) return;
  m_isHideWeaponInAct = hide;
  ShowWeaponModel(RealVisible() && !m_isHideWeaponInAct);
}

// The model's controller is read before any weapon controller can replace it, since ShowWeapon and
// UnloadWeapon both fall back to it.
void HeroEntity::OnLoadedAsset() {
  FighterEntity::OnLoadedAsset();
  if (engine::Animator* model = animator()) m_noweaponAC = model->runtimeAnimatorController();
  LoadWeapon();
  setIsActive(false);
}

void HeroEntity::OnUnloadedAsset(bool isDeInit) {
  UnloadWeapon();
  FighterEntity::OnUnloadedAsset(isDeInit);
}

void HeroEntity::LoadWeapon() {
  if (!m_cfgCard) return;
  const auto& entries = m_isFirstWeapon ? m_cfgCard->weaponModel1() : m_cfgCard->weaponModel2();
  // The callbacks hold the hero weakly, so an arrival after its destruction does nothing and a
  // pending load does not prolong its life.
  const std::weak_ptr<BaseEntity> self = weak_from_this();
  for (const std::string& text : entries) {
    const auto entry = WeaponEntry(text);
    if (!entry) continue;
    // A model without a row or an asset is never asked for (the skin manager logs it), so nothing will
    // come back to count down.
    const auto row = ConfModel::Get(entry->first);
    if (!row || row->assetName().empty()) {
      m_skinMgr.AddAdorning(entry->first, entry->second, true, nullptr);
      continue;
    }
    // Counted before the request, so that a callback that runs inside the call would still find
    // its weapon in the count.
    ++m_leftLoadCount;
    m_skinMgr.AddAdorning(
        entry->first, entry->second, true,
        [self](engine::GameObject* model) {
          if (auto hero = std::static_pointer_cast<HeroEntity>(self.lock())) hero->OnWeaponArrived(model);
        },
        [self] {
          if (auto hero = std::static_pointer_cast<HeroEntity>(self.lock())) --hero->m_leftLoadCount;
        });
  }
  const std::string asset =
      "pet_" + (m_isFirstWeapon ? m_cfgCard->weaponACAsset1() : m_cfgCard->weaponACAsset2());
  m_weaponAC = AnimationLoader::Load(AssetLoaderEx::GetBundleName(asset, BundleType::Character), asset);
}

// The count drops even for a null model, otherwise the hero would stay in loading. An arriving
// weapon is hidden until ShowWeaponModel switches it on.
void HeroEntity::OnWeaponArrived(engine::GameObject* model) {
  --m_leftLoadCount;
  if (!model) return;
  model->SetActive(false);
  m_weaponList.emplace_back(model);
  m_transformMgr.AddRootGameObject(model);
  CommonUtils::SetLayerInChildrens(model, engine::LayerMask::NameToLayer(m_layer));
}

void HeroEntity::UnloadWeapon() {
  for (const auto& ref : m_weaponList) {
    if (engine::GameObject* model = ref.Get()) {
      m_transformMgr.RemoveRootGameObject(model);
      m_skinMgr.RemoveAdorning(model);
    }
  }
  m_weaponList.clear();
  // The model gets its own controller back before the weapon controller is destroyed, so the
  // animator is not left on a destroyed one.
  if (engine::Animator* model = animator(); model && m_noweaponAC)
    model->setRuntimeAnimatorController(m_noweaponAC);
  if (m_weaponAC) AnimationLoader::Destroy(m_weaponAC.get());
  m_weaponAC.reset();
}

// The models obey both the argument and the hide flag, the controller only the argument. It is
// assigned only when it differs from the current one, and a hero without a weapon controller stays
// on its own.
void HeroEntity::ShowWeapon(bool show) {
  ShowWeaponModel(show && !m_isHideWeaponInAct);
  engine::Animator* model = animator();
  if (!model) return;
  const auto& controller = show && m_weaponAC ? m_weaponAC : m_noweaponAC;
  if (controller && model->runtimeAnimatorController() != controller)
    model->setRuntimeAnimatorController(controller);
}

void HeroEntity::ShowWeaponModel(bool show) {
  for (const auto& ref : m_weaponList) {
    if (engine::GameObject* model = ref.Get()) model->SetActive(show);
  }
}

}  // namespace game
