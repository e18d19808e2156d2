/*
 * Fills the plate that floats over an NPC and runs the NPC's function when its button is pressed.
 * AddNpcInfo takes a plate from the overlay's pool and Init ties it to one NPC and the transform
 * it follows, after which each LateUpdate moves it along. A press ends in RunNpcFunction, which
 * chooses by the NPC row's funSn. Plates are reused, so Init has to overwrite whatever the last
 * NPC left behind.
 */
#include "game/scene/interactive/npc_info.h"

#include "engine/media/camera.h"
#include "game/config/conf_act_npc.h"
#include "game/config/conf_function.h"
#include "game/config/conf_npc.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/npc_entity.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/core/money.msg.h"

namespace game {

namespace {

constexpr int kTownRank = 101;
constexpr int kTownThief = 102;
constexpr int kBounty = 103;
constexpr int kTownThiefDeploy = 3;  // ECardDeploy.townThief

// Looks the screen up by its registered name, so its header is not needed here; an unknown name
// opens nothing.
void OpenByName(std::string_view className) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type);
}

}  // namespace

void RunNpcFunction(NpcEntity& npc) {
  const auto& cfg = npc.cfgNpc();
  if (!cfg) return;
  switch (cfg->funSn()) {
    case kTownRank:
      OpenByName("TownRankPanel");
      break;
    case kTownThief: {
      const auto& act = npc.cfgActNpc();
      // Checked before anything is touched, so an NPC without an act row leaves the town's screen
      // open.
      if (!act) return;
      if (PanelType smallTown = PanelRegistry::Find("SmallTownPanel"))
        PanelManager::Instance().Close(smallTown, true);
      TownModule::Instance().SetNearestNPC(&npc);
      if (const auto& start = SceneHooks::Get().battle.startDeploy) start(act->repSn(), kTownThiefDeploy, -1);
      break;
    }
    case kBounty:
      OpenByName("BountyMapPanel");
      break;
    default:
      break;
  }
}

// Searches the children anew at each call and gives null for a part the template lacks, so callers
// test the result before use.
engine::GameObject* NPCInfo::PartObject(std::string_view name) const {
  engine::Transform* node = FindDescendant(transform(), name);
  return node ? node->gameObject() : nullptr;
}

engine::GameObject* NPCInfo::goRed() const { return PartObject("goRed"); }

// The listener lasts as long as the plate, not as long as one NPC. A money change may therefore
// arrive before Init, when there is no function row yet and the rule returns early.
void NPCInfo::Awake() {
  m_moneyListening = Messenger::AddListener(GameEvent::Player_MoneyChange,
                                            MessengerCallback<>(this, &NPCInfo::ApplyMoneyRule));
}

void NPCInfo::Start() {
  // The template builds the children after the plate's own node, so the button is bound once they are in.
  if (engine::ui::Button* button = btnFun(); button && !m_buttonBound) {
    button->onClick.Add(engine::Callback<void()>::Bind(this, [this] { OnFunClick(); }));
    m_buttonBound = true;
  }
}

void NPCInfo::OnDestroy() { m_moneyListening.Disconnect(); }

void NPCInfo::Init(NpcEntity* entity, engine::Transform* followTrans) {
  // Init may run before the engine's own Start, so the button is bound here if need be. The flag
  // keeps the later call from binding it twice, which would run the function twice per press.
  Start();
  // Held weakly: the plate must not keep a removed NPC alive, and a press after the removal finds
  // no entity and does nothing.
  m_entity = entity ? std::static_pointer_cast<NpcEntity>(entity->shared_from_this()) : nullptr;
  m_followTrans = followTrans;
  const auto& cfg = entity ? entity->cfgNpc() : nullptr;
  if (engine::ui::Text* title = txtTitle()) title->setText(cfg ? cfg->title() : "");
  if (engine::ui::Text* name = txtName()) name->setText(cfg ? cfg->name() : "");
  // Placed now rather than at the next LateUpdate, since a reused plate still stands where its
  // last NPC was.
  UpdatePosition();
  m_cfgFun = cfg ? ConfFunction::Get(cfg->funSn(), 0) : nullptr;
  // ApplyMoneyRule leaves the dot alone for every function but the bounty, so a plate last used by
  // a bounty NPC would keep its dot without this.
  if (engine::GameObject* red = goRed()) red->SetActive(false);
  if (m_cfgFun) {
    if (auto* icon = Part<engine::ui::Image>("imgFun"))
      ImageLoader::LoadSpriteAsync(m_cfgFun->icon(), icon, nullptr);
    if (engine::ui::Text* funName = txtFunName()) funName->setText(m_cfgFun->name());
    ApplyMoneyRule();
  }
  ShowFun(false);
}

void NPCInfo::ApplyMoneyRule() {
  engine::GameObject* red = goRed();
  if (!red || !m_cfgFun || m_cfgFun->sn() != kBounty) return;
  // The threshold itself counts: with a least value of 10, 10 points light the dot and 9 do not.
  const auto least = ParamConfig::GetValue<std::int32_t>(ParamKey::bountyActRed);
  red->SetActive(CommonUtils::GetMoney(pb::EMoney::Act) >= least);
}

void NPCInfo::ShowFun(bool visible) {
  if (engine::ui::Button* button = btnFun()) button->gameObject()->SetActive(visible && m_cfgFun);
}

void NPCInfo::Show(bool visible) {
  // Only the children are switched; the plate's own object stays active, so it goes on following
  // its NPC while unseen.
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(visible);
}

void NPCInfo::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  // With the canvas, the followed transform or the main camera gone, the plate keeps its last
  // position.
  if (!UIStageModule::Instance().StageCanvas() || !follow || !engine::Camera::main()) return;
  transform()->setPosition(follow->position());
}

void NPCInfo::OnFunClick() {
  if (NpcEntity* npc = entity()) RunNpcFunction(*npc);
}

NPCInfo* AddNpcInfo(NpcEntity* entity) {
  if (!entity) return nullptr;
  NPCInfo* widget = UIStageModule::Instance().TakeWidget<NPCInfo>(UIStageModule::kNpcInfo, entity->Name());
  if (widget) widget->Init(entity, entity->GetBindPointTransform("t_head"));
  return widget;
}

void DestroyNpcInfo(NPCInfo* widget) { UIStageModule::GiveBack(widget); }

}  // namespace game
