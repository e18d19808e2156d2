/*
 * Puts fighters on the preview stage: loads their models, dresses and arms them, and plays their
 * skill, death, win and footstep acts. Fighter::LoadAsset builds the model and ends in
 * OnAssetLoaded, where Player and Hero add their own setup; UnloadAsset goes the other way through
 * OnUnloadAsset. Placement, skill and a player's weapon are kept as plain values, so they can be
 * set before a model exists and outlast a reload. A playing act is held in m_skillAct and advances
 * only through UpdateAct. A Player also owns two Heroes, which it places, stops and updates along
 * with itself.
 */
#include "game/battle/preview/preview_fighter.h"

#include <cstdlib>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/nav/collider.h"
#include "engine/ui/canvas.h"
#include "framework/core/log.h"
#include "game/act/act_param_key.h"
#include "game/act/events/act_hurt_report.h"
#include "game/battle/hurt_num_tips.h"
#include "game/battle/preview/act_debugger.h"
#include "game/battle/preview/act_debugger_utils.h"
#include "game/config/conf_battle_fly_text.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_model.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_base.h"
#include "game/scene/talk_bubble.h"
#include "game/shell/text/common_utils.h"

namespace game::ActDebugger {
namespace {

// The target() value in a skill's first sub entry that aims the act at the other side's team. With
// any other value the targets come from the fighter's own side.
constexpr int kTargetOpposite = 3;

ActDebugger* Stage() { return ActDebugger::Instance(); }

}  // namespace

Fighter::Fighter() = default;
Fighter::~Fighter() = default;

// Replaces the current model with the one for modelSn. If the host gives no model, the fighter
// stays without one and the methods that need it do nothing or fall back to stored values.
void Fighter::LoadAsset(const std::string& modelSn) {
  UnloadAsset();
  if (const auto row = ConfModel::Get(modelSn)) m_footstepActName = row->footstepAct();
  engine::GameObject* model = ActDebuggerUtils::LoadGameObject(modelSn);
  if (!model) return;
  m_model = model;
  m_transformMgr.AddRootGameObject(model);
  CreateCollider(modelSn);
  CreateHurtNumTips();
  // Set before OnAssetLoaded(), because Hero hides itself there and a later assignment would
  // overwrite that.
  m_visible = true;
  // The animator must be known before OnAssetLoaded(), where Player and Hero read its controller
  // to restore it later.
  m_animator = model->GetComponentInChildren<engine::Animator>(true);
  if (engine::Transform* parent = m_parentTrans.Get()) model->transform()->SetParent(parent, false);
  // Placement given before loading takes effect here. It follows SetParent so that the stored
  // position is applied under the final parent.
  model->transform()->setPosition(m_position);
  if (m_forward != engine::Vector3(0, 0, 0))
    model->transform()->setRotation(engine::QuaternionLookRotation(m_forward));
  OnAssetLoaded();
}

// Builds the model's collider from its config row, whose sizes are in hundredths. A capsule with
// parameters 50 and 180 gets radius 0.5, height 1.8 and a center 0.9 up, so its bottom sits at the
// model's origin. An unknown type or too few parameters leaves the model without a collider.
void Fighter::CreateCollider(const std::string& modelSn) {
  engine::GameObject* model = m_model.Get();
  // Colliders on the model's root object are removed at once rather than at the end of the frame,
  // so they never exist beside the new one.
  for (engine::Collider* collider : model->GetComponents<engine::Collider>())
    engine::Object::DestroyImmediate(collider);
  const auto row = ConfModel::Get(modelSn);
  if (!row) {
    Quillon::Log::System().Error("模型配置错误sn:" + modelSn);
    return;
  }
  const auto& p = row->collisionParam();
  if (row->collisionType() == 1 && p.size() >= 2) {
    auto* capsule = model->AddComponent<engine::CapsuleCollider>();
    capsule->setRadius(p[0] / 100.0f);
    capsule->setHeight(p[1] / 100.0f);
    capsule->setCenter({0, p[1] / 200.0f, 0});
  } else if (row->collisionType() == 2 && p.size() >= 3) {
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->setSize(engine::Vector3(p[0], p[1], p[2]) / 100.0f);
    box->setCenter({0, p[1] / 200.0f, 0});
  }
}

// Creates the floating number widget on the stage canvas, at most one at a time. Without a stage,
// canvas or prefab there is no widget, and AddHurtNumInfo then shows nothing.
void Fighter::CreateHurtNumTips() {
  if (m_hurtNumTips) return;
  ActDebugger* stage = Stage();
  const Quillon::AssetRef asset = ActDebuggerUtils::LoadObject("ui.bundle", "HurtNumTips");
  if (!stage || !asset || !asset->gameObject() || !stage->StageCanvas()) return;
  engine::GameObject* widget =
      engine::Object::Instantiate(asset->gameObject(), stage->StageCanvas()->transform());
  widget->SetActive(true);
  m_hurtNumTips = widget;
  if (auto* tips = widget->GetComponent<HurtNumTips>()) tips->Init(GetBindPointTransform("t_head"));
}

HurtNumTips* Fighter::HurtNum() const {
  engine::GameObject* widget = m_hurtNumTips.Get();
  return widget ? widget->GetComponent<HurtNumTips>() : nullptr;
}

// Links the model back to this fighter through a FighterProxy, reusing one already on the model.
// It dereferences the model unchecked, so it may run only after m_model is set.
void Fighter::OnAssetLoaded() {
  engine::GameObject* model = m_model.Get();
  auto* proxy = model->GetComponent<FighterProxy>();
  if (!proxy) proxy = model->AddComponent<FighterProxy>();
  proxy->setOwner(this);
  InitSkinMgr();
}

void Fighter::InitSkinMgr() { m_skinMgr.Init(m_model->transform(), {}, "Default"); }

void Fighter::OnUnloadAsset() {
  StopSkill();
  m_skinMgr.DeInit();
}

// Does nothing without a model. OnUnloadAsset() runs first because stopping acts and removing
// skins still need the live model; the reference and bind points are dropped after that.
void Fighter::UnloadAsset() {
  engine::GameObject* model = m_model.Get();
  if (!model) return;
  OnUnloadAsset();
  engine::Object::Destroy(model);
  m_model = nullptr;
  m_transformMgr.Clear();
}

// The parent is only stored here and is applied by the next LoadAsset(), so call this before
// loading. Position and direction also reach a model that is already loaded.
void Fighter::InitTransform(engine::Transform* parentTrans, engine::Vector3 pos, engine::Vector3 forward) {
  m_parentTrans = parentTrans;
  setPosition(pos);
  setForward(forward);
}

// Reads the live transform when there is a model, since the model can be moved without m_position
// changing. The stored value is what a reload starts from.
engine::Vector3 Fighter::Position() const { return m_model ? m_model->transform()->position() : m_position; }

void Fighter::setPosition(engine::Vector3 position) {
  m_position = position;
  if (engine::GameObject* model = m_model.Get()) model->transform()->setPosition(position);
}

engine::Vector3 Fighter::Forward() const { return m_model ? m_model->transform()->forward() : m_forward; }

void Fighter::setForward(engine::Vector3 forward) {
  // A zero vector has no direction to build a rotation from, so the previous facing is kept.
  if (forward == engine::Vector3(0, 0, 0)) return;
  m_forward = forward;
  if (engine::GameObject* model = m_model.Get())
    model->transform()->setRotation(engine::QuaternionLookRotation(forward));
}

void Fighter::SetSkill(std::int32_t skillSn, int actIndex) {
  m_skillSn = skillSn;
  m_actIndex = actIndex;
}

// Plays the act at m_actIndex from the skill's male or female list, after stopping the current
// one. An index outside the list plays nothing, but the current act has been stopped and any pause
// requested by then.
void Fighter::PlaySkill() {
  if (!m_model || m_skillSn == 0) return;
  StopSkill();
  const auto row = ConfSkill::Get(m_skillSn);
  if (!row) return;
  if (row->pauseTime() > 0) {
    // pauseTime() is divided by 1000 for the stage, so 1500 becomes 1.5.
    if (ActDebugger* stage = Stage()) stage->PauseAllFighter(true, row->pauseTime() / 1000.0f, {this});
  }
  const auto& names = IsMale ? row->maleActName() : row->femaleActName();
  if (m_actIndex >= 0 && m_actIndex < static_cast<int>(names.size()))
    PlaySkillAct(names[static_cast<std::size_t>(m_actIndex)], row);
}

// Works out the target side from the skill and starts the act. The assignment itself calls no
// Destroy() on an act still held; PlaySkill() sees to that by calling StopSkill() first.
void Fighter::PlaySkillAct(const std::string& actName, const std::shared_ptr<const ConfSkill>& cfgSkill) {
  const auto* first = cfgSkill ? cfgSkill->confSkillsub().Get(0) : nullptr;
  const bool opposite = first && first->target() == kTargetOpposite;
  m_skillAct = PlayAct(actName, m_model.Get(), opposite, cfgSkill);
}

// Creates an act, fills in its targets, hurts, skill and team centers, and only then plays it, so
// that everything is in place at the start. Returns null when the act has no text or fails Init.
// The caller owns the result and must keep updating it.
std::unique_ptr<ActObject> Fighter::PlayAct(const std::string& name, engine::GameObject* owner,
                                            bool targetIsOpposite,
                                            const std::shared_ptr<const ConfSkill>& cfgSkill) {
  const std::string content = ActDebuggerUtils::GetActContent(name);
  if (content.empty()) return nullptr;
  auto act = std::make_unique<ActObject>();
  if (!act->Init(name, owner, content, nullptr)) return nullptr;
  auto hurts = ActHurtList();
  ActDebugger* stage = Stage();
  const bool playerSide = IsPlayerSide();
  if (cfgSkill && stage) {
    // True when the targets are on the player side: a player aiming at its own side, or a
    // non-player aiming at the opposite side.
    const bool targetsPlayers = targetIsOpposite != playerSide;
    engine::Vector3 sum{0, 0, 0};
    int count = 0;
    for (int i = 0; i < ActDebugger::TEAM_MEMBER_COUNT; ++i) {
      // AttackTargetPos() is a bit mask of team slots: 5 selects slots 0 and 2. Selected slots
      // with no fighter or no model are skipped.
      if ((AttackTargetPos() & (1 << i)) == 0) continue;
      Fighter* target = stage->GetFighter(targetsPlayers, i);
      engine::GameObject* model = target ? target->gameObject() : nullptr;
      if (!model) continue;
      // The target list and the hurt list grow together, so entry n of one belongs to entry n of
      // the other.
      act->TargetList().emplace_back(model);
      auto hurt = std::make_shared<pb::DHurt>();
      hurt->setHurt(stage->HurtValue);
      // Player slots are numbered from 11 and the other side's from 1, so slot 2 becomes 13 or 3.
      hurt->setEPosType(static_cast<pb::EPosType>(targetsPlayers ? i + 11 : i + 1));
      hurts.push_back(std::move(hurt));
      sum += model->transform()->position();
      ++count;
    }
    // The act aims at the average position of its targets: (0,0,0) and (4,0,2) give (2,0,1). With
    // no targets the position is left unset, which also avoids dividing by zero.
    if (count > 0) act->setTargetPosition(sum / static_cast<float>(count));
  } else if (m_model) {
    act->setTargetPosition(m_model->transform()->position());
  }
  act->AddParam(ActParamKey::Hurt, hurts);
  act->AddParam(ActParamKey::Skill, cfgSkill);
  if (stage) {
    act->setFriendCenter(stage->GetBattleCenter(playerSide, true));
    act->setEnemyCenter(stage->GetBattleCenter(playerSide, false));
  }
  act->Play(1, nullptr);
  return act;
}

void Fighter::PlayDieAct() { PlayOwnAct(m_dieActName); }

void Fighter::PlayOwnAct(const std::string& name) {
  if (name.empty()) return;
  StopSkill();
  m_skillAct = PlayAct(name, m_model.Get(), false, nullptr);
}

// Can be called with no act playing. The "Dead" flag is cleared either way, so that state does not
// carry over into the next act.
void Fighter::StopSkill() {
  if (m_skillAct) m_skillAct->Destroy();
  m_skillAct.reset();
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool("Dead", false);
}

// Advances the fighter's acts and tells whether anything is still active. The skill act takes
// priority: while one is held, footstep acts do not advance. The call that finishes the skill act
// still returns true.
bool Fighter::UpdateAct(float deltaTime) {
  if (m_skillAct) {
    m_skillAct->Update(deltaTime);
    if (!m_skillAct->Enable()) {
      m_skillAct->Destroy();
      m_skillAct.reset();
    }
    return true;
  }
  if (!m_isRunning) return false;
  // Walks backwards so that erasing skips nothing. If the middle of three acts ends, erase()
  // returns the last one, already updated, and the next step back lands on the first.
  for (auto it = m_footstepActs.end(); it != m_footstepActs.begin();) {
    --it;
    (*it)->Update(deltaTime);
    if (!(*it)->Enable()) {
      (*it)->Destroy();
      it = m_footstepActs.erase(it);
    }
  }
  return true;
}

void Fighter::StartRun() {
  m_isRunning = true;
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool("FastRun", true);
}

void Fighter::StopRun() {
  m_isRunning = false;
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool("FastRun", false);
}

// Each call adds another footstep act, so several can overlap. An act that cannot be created is
// not stored, which lets the loops over the list skip null checks.
void Fighter::OnStartRunAnimation() {
  if (auto act = ActDebuggerUtils::PlayAct(m_footstepActName, m_model.Get()))
    m_footstepActs.push_back(std::move(act));
}

void Fighter::OnEndRunAnimation() {
  for (const auto& act : m_footstepActs) act->Destroy();
  m_footstepActs.clear();
}

void Fighter::OnHit() {
  if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger("Hit");
}

// Chooses the fly text row from the sign and kind of the hurt and passes on the amount without its
// sign, so -250 shows as 250. A row number of 0 means nothing is shown.
void Fighter::AddHurtNumInfo(std::int64_t hurt, bool isFriendly, SkillType skillType) {
  const std::int32_t sn = FighterEntity::FlyTextSn(hurt, isFriendly, skillType);
  if (sn == 0) return;
  // The smallest 64-bit value has no positive counterpart, so negating it would overflow. It is
  // passed on unchanged and serves as the marker for showing the row's own text instead of a
  // number.
  const std::int64_t magnitude =
      hurt == std::numeric_limits<std::int64_t>::min() ? hurt : (hurt < 0 ? -hurt : hurt);
  AddHurtNumInfo(sn, magnitude);
}

void Fighter::AddHurtNumInfo(std::int32_t sn, std::int64_t value) {
  const auto row = ConfBattleFlyText::Get(sn);
  if (!row) return;
  const std::string content = value == std::numeric_limits<std::int64_t>::min()
                                  ? row->text()
                                  : CommonUtils::FormatNumber(value, false);
  AddHurtNumInfo(row->type(), CommonUtils::ParseHtmlColor(row->color()).value_or(engine::Color::clear()),
                 row->fontSize(), content);
}

void Fighter::AddHurtNumInfo(std::int32_t type, engine::Color color, int fontSize,
                             const std::string& content) {
  HurtNumTips* tips = HurtNum();
  if (!tips) return;
  // Successive numbers take successive places while others are still showing, wrapping at the
  // widget's count: with 3 places, 2 is followed by 0. Once nothing is active, it starts again at
  // 0.
  int index = 0;
  if (tips->HasActiveItem()) {
    index = m_hurtNumIndex + 1;
    const int count = tips->HurtNumCount();
    index = count > 0 ? index % count : 0;
  }
  m_hurtNumIndex = index;
  tips->AddHurtInfo(static_cast<HurtNumInfo::HurtNumType>(type), color, fontSize, content, index,
                    pb::EPosType::Pos1, 0);
}

// Returns the new bubble, or null without a stage, canvas or prefab. The fighter keeps no
// reference to it, so the caller has to hold on to it if it must be removed later.
engine::GameObject* Fighter::AddTalkBubble(const std::string& content) {
  ActDebugger* stage = Stage();
  const Quillon::AssetRef asset = ActDebuggerUtils::LoadObject("ui.bundle", "TalkBubble");
  if (!stage || !asset || !asset->gameObject() || !stage->StageCanvas()) return nullptr;
  engine::GameObject* bubble =
      engine::Object::Instantiate(asset->gameObject(), stage->StageCanvas()->transform());
  bubble->SetActive(true);
  if (auto* talk = bubble->GetComponent<TalkBubble>()) talk->Init(content, GetBindPointTransform("t_head"));
  return bubble;
}

// Falls back to the model's root when the bind point is unknown, so widgets still have something
// to follow. Without a model the result is null.
engine::Transform* Fighter::GetBindPointTransform(const std::string& bindName) const {
  if (engine::Transform* point = m_transformMgr.GetBindPointTransform(bindName)) return point;
  return m_model ? m_model->transform() : nullptr;
}

// A part number of 0 is replaced by the naked part for that type, if one is given. A number that
// has no config row gets no such fallback: the skin of that type is removed.
void Fighter::ChangeSkin(EntitySkinType type, std::int32_t bodyPartSn,
                         const std::map<EntitySkinType, std::int32_t>* nakedPartsDict) {
  if (bodyPartSn == 0 && nakedPartsDict) {
    if (auto it = nakedPartsDict->find(type); it != nakedPartsDict->end()) bodyPartSn = it->second;
  }
  const auto part = bodyPartSn ? ConfBodyPart::Get(bodyPartSn) : nullptr;
  if (!part) {
    m_skinMgr.RemoveSkin(type);
    return;
  }
  m_skinMgr.ChangeSkin(type, part->modelSn());
}

void Fighter::AttachWeapons(const std::vector<std::string>& entries, bool hidden) {
  for (const std::string& entry : entries) {
    const std::size_t split = entry.find(';');
    // An entry must hold exactly one semicolon: "a;b" is split into "a" and "b", while "a" and
    // "a;b;c" are skipped.
    if (split == std::string::npos || entry.find(';', split + 1) != std::string::npos) continue;
    m_skinMgr.AddAdorning(entry.substr(0, split), entry.substr(split + 1), true,
                          [this, hidden](engine::GameObject* node) {
                            if (hidden) node->SetActive(false);
                            m_weapons.emplace_back(node);
                            m_transformMgr.AddRootGameObject(node);
                          });
  }
}

void Fighter::DetachWeapons() {
  for (const auto& weapon : m_weapons) {
    engine::GameObject* node = weapon.Get();
    // Nodes already destroyed elsewhere are passed over. Live ones are unregistered before being
    // destroyed, so neither manager keeps a dying node.
    if (!node) continue;
    m_transformMgr.RemoveRootGameObject(node);
    m_skinMgr.RemoveAdorning(node);
    engine::Object::Destroy(node);
  }
  m_weapons.clear();
}

// Gives null both when the asset is missing and when its resource is not an animator controller.
std::shared_ptr<engine::AnimatorController> Fighter::Controller(const std::string& assetName) {
  const Quillon::AssetRef asset = ActDebuggerUtils::LoadObject("animator.bundle", assetName);
  return asset ? std::dynamic_pointer_cast<engine::AnimatorController>(asset->resource()) : nullptr;
}

// Freezes the animator and the tweens on the model's transform, but not the acts: UpdateAct() does
// not look at this flag, so its caller passes a zero time step, as Player::UpdateAct() does for
// heroes.
void Fighter::setIsPause(bool isPause) {
  m_isPause = isPause;
  if (engine::Animator* animator = m_animator.Get()) animator->setSpeed(isPause ? 0.0f : 1.0f);
  if (engine::GameObject* model = m_model.Get()) {
    if (isPause)
      engine::Tweens::PauseTarget(model->transform());
    else
      engine::Tweens::ResumeTarget(model->transform());
  }
}

void Fighter::setVisible(bool visible) {
  m_visible = visible;
  if (engine::GameObject* model = m_model.Get()) model->SetActive(visible);
}

Player::Player() = default;
Player::~Player() = default;

// Everything read from config is set before Fighter::LoadAsset(), because dressing and arming the
// new model already use m_cfgPlayer and IsMale. An unknown number returns early and leaves an
// earlier model in place.
void Player::LoadAsset(std::int32_t playerSn) {
  m_cfgPlayer = ConfPlayer::Get(playerSn);
  if (!m_cfgPlayer) return;
  const auto model = ConfModel::Get(m_cfgPlayer->modelSn());
  IsMale = model && model->sex() == 1;
  m_dieActName = m_cfgPlayer->dieAct().empty() ? std::string() : m_cfgPlayer->dieAct().front();
  m_winActName = m_cfgPlayer->winAct();
  Fighter::LoadAsset(m_cfgPlayer->modelSn());
}

void Player::InitSkinMgr() {
  Fighter::InitSkinMgr();
  if (!m_cfgPlayer) return;
  // Holds one naked part per type; a later entry of the same type replaces an earlier one.
  std::map<EntitySkinType, std::int32_t> naked;
  for (std::int32_t sn : m_cfgPlayer->nakedBodyParts()) {
    if (const auto part = ConfBodyPart::Get(sn)) naked[static_cast<EntitySkinType>(part->type())] = sn;
  }
  for (std::int32_t sn : m_cfgPlayer->bodyParts()) {
    if (const auto part = ConfBodyPart::Get(sn))
      ChangeSkin(static_cast<EntitySkinType>(part->type()), sn, naked.empty() ? nullptr : &naked);
  }
}

void Player::PlayWinAct() { PlayOwnAct(m_winActName); }

void Player::OnAssetLoaded() {
  Fighter::OnAssetLoaded();
  // The controller must be saved before the weapon is loaded, or UnloadWeapon() would later
  // restore the armed one. The remembered weapon is then put on the new model.
  if (engine::Animator* own = animator()) m_controllerWithoutWeapon = own->runtimeAnimatorController();
  if (m_weaponSn != 0) LoadWeapon(m_weaponSn);
}

void Player::OnUnloadAsset() {
  Fighter::OnUnloadAsset();
  UnloadWeapon();
}

void Player::LoadWeapon(std::int32_t weaponSn) {
  // Remembered even without a model, so that OnAssetLoaded() can attach the weapon once there is
  // one.
  m_weaponSn = weaponSn;
  if (!gameObject()) return;
  UnloadWeapon();
  const auto row = ConfWeaponBase::Get(weaponSn);
  if (!row) return;
  AttachWeapons(row->model1(), false);
  if (engine::Animator* own = animator()) {
    // If the controller for this sex and weapon cannot be loaded, the current one stays.
    if (auto controller = Controller((IsMale ? "male_" : "female_") + row->weaponACAsset1()))
      own->setRuntimeAnimatorController(std::move(controller));
  }
  setFootstepActName(IsMale ? row->maleFootstepAct() : row->femaleFootstepAct());
}

// Keeps m_weaponSn, which is how ShowWeapon(true) can bring the same weapon back.
void Player::UnloadWeapon() {
  if (m_weapons.empty()) return;
  DetachWeapons();
  if (engine::Animator* own = animator()) own->setRuntimeAnimatorController(m_controllerWithoutWeapon);
}

void Player::ShowWeapon(bool show) {
  if (show)
    LoadWeapon(m_weaponSn);
  else
    UnloadWeapon();
}

void Player::PlaySkill() {
  Fighter::PlaySkill();
  if (!gameObject() || SkillSn() == 0) return;
  const auto row = ConfSkill::Get(SkillSn());
  if (row && !row->petActName().empty()) PlayHeroSkill(true);
}

void Player::StopSkill() {
  Fighter::StopSkill();
  if (m_cardHero) m_cardHero->StopSkill();
  if (m_angerHero) m_angerHero->StopSkill();
}

bool Player::UpdateAct(float deltaTime) {
  bool active = Fighter::UpdateAct(deltaTime);
  for (Hero* hero : {m_cardHero.get(), m_angerHero.get()}) {
    // Both heroes are updated even when the player is already active. A paused hero gets a step of
    // 0, so its act stands still but still counts as active.
    if (hero && hero->UpdateAct(hero->IsPause() ? 0 : deltaTime)) active = true;
  }
  return active;
}

// Both heroes share one star row and model and differ in weapon and controller. The old pair is
// unloaded first, so an unknown row leaves the player with none.
void Player::LoadHero(std::int32_t cardSn, std::int32_t starLv) {
  UnloadHero();
  const auto star = ConfCardAddStar::Get(cardSn, starLv);
  if (!star) return;
  m_cardHero = CreateHero(*star, true);
  m_angerHero = CreateHero(*star, false);
  if (const auto card = ConfCard::Get(cardSn)) m_enterActName = card->enterActName();
}

std::unique_ptr<Hero> Player::CreateHero(const ConfCardAddStar& row, bool isCard) {
  auto hero = std::make_unique<Hero>(*this);
  // Placement comes before LoadAsset(), which applies it, and the weapon comes after, because
  // Hero::LoadWeapon() returns at once without a model.
  hero->InitTransform(ParentTrans(), Position(), Forward());
  hero->LoadAsset(row.petModelSn());
  hero->LoadWeapon(isCard ? row.weaponModel1() : row.weaponModel2(),
                   isCard ? row.weaponACAsset1() : row.weaponACAsset2());
  return hero;
}

void Player::UnloadHero() {
  for (auto* hero : {&m_cardHero, &m_angerHero}) {
    // UnloadAsset() is called explicitly because ~Fighter() does not call it; a plain reset would
    // leave the hero's model on the stage.
    if (*hero) (*hero)->UnloadAsset();
    hero->reset();
  }
  m_enterActName.clear();
}

// Moves the hero to where the player stands now. It switches the model directly rather than
// through setVisible(), so the visible flag, weapons and controller stay as they were.
void Player::ResetHero(Hero& hero) {
  engine::GameObject* model = hero.gameObject();
  if (!model) return;
  // Off and on again restarts its animator.
  model->SetActive(false);
  model->SetActive(true);
  hero.setPosition(Position());
  hero.setForward(Forward());
}

void Player::PlayHeroSkill(bool needReset) {
  const auto row = ConfSkill::Get(SkillSn());
  if (!row) return;
  // A skill of type SkillCard goes to the card hero, and every other type to the anger hero.
  Hero* hero = row->type() == static_cast<int>(ESkillType::SkillCard) ? m_cardHero.get() : m_angerHero.get();
  if (!hero || !hero->gameObject()) return;
  if (needReset) ResetHero(*hero);
  hero->PlaySkillAct(row->petActName(), row);
}

void Player::PlayHeroEnterAct() {
  Hero* hero = m_cardHero.get();
  if (!hero || !hero->gameObject()) return;
  hero->StopSkill();
  ResetHero(*hero);
  hero->PlayOwnAct(m_enterActName);
}

void Hero::OnAssetLoaded() {
  Fighter::OnAssetLoaded();
  // Must precede setVisible(false), which goes through ShowWeapon() and assigns this saved
  // controller to the animator.
  if (engine::Animator* own = animator()) m_controllerWithoutWeapon = own->runtimeAnimatorController();
  setVisible(false);
}

void Hero::OnUnloadAsset() {
  Fighter::OnUnloadAsset();
  UnloadWeapon();
}

// Attaches the weapons hidden and only stores the matching controller; both take effect when
// ShowWeapon(true) is called.
void Hero::LoadWeapon(const std::vector<std::string>& weaponModel, const std::string& acAsset) {
  if (!gameObject()) return;
  UnloadWeapon();
  AttachWeapons(weaponModel, true);
  m_controllerWithWeapon = Controller("pet_" + acAsset);
}

void Hero::UnloadWeapon() {
  if (m_weapons.empty()) return;
  DetachWeapons();
  if (engine::Animator* own = animator()) own->setRuntimeAnimatorController(m_controllerWithoutWeapon);
}

void Hero::ShowWeaponModel(bool show) {
  for (const auto& weapon : m_weapons) {
    if (engine::GameObject* node = weapon.Get()) node->SetActive(show);
  }
}

// Sets weapon models and controller separately. With show true and m_isHideWeaponInAct set, the
// models are hidden but the armed controller is still used. If that one failed to load, the
// unarmed one is the fallback.
void Hero::ShowWeapon(bool show) {
  ShowWeaponModel(show && !m_isHideWeaponInAct);
  if (engine::Animator* own = animator())
    own->setRuntimeAnimatorController(show && m_controllerWithWeapon ? m_controllerWithWeapon
                                                                     : m_controllerWithoutWeapon);
}

void Hero::setVisible(bool visible) {
  Fighter::setVisible(visible);
  ShowWeapon(visible);
}

void Hero::setIsHideWeaponInAct(bool hide) {
  if (hide == m_isHideWeaponInAct) return;
  m_isHideWeaponInAct = hide;
  // Touches only the weapon models, so the running animation is not disturbed by a controller
  // change. Weapons of a hidden hero stay hidden.
  ShowWeaponModel(Visible() && !hide);
}

// Takes only the first death act from the row; with none listed the name is empty and PlayDieAct()
// does nothing.
void Monster::LoadAsset(std::int32_t monsterSn) {
  m_cfgMonster = ConfMonster::Get(monsterSn);
  if (!m_cfgMonster) return;
  m_dieActName = m_cfgMonster->dieAct().empty() ? std::string() : m_cfgMonster->dieAct().front();
  Fighter::LoadAsset(m_cfgMonster->modelSn());
}

}  // namespace game::ActDebugger
