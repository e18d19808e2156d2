/*
 * Moves acts between loading, use and an idle pool per name. A play takes an idle act or loads a
 * copy; DestroyAct stops and queues it, and stamps the name in the clean timer once the pool holds
 * as many acts as were counted at load. Free-standing acts go through the same play with a wrapped
 * callback that lists them, and Update steps that list. Pools, counts and stamps belong together,
 * as the stamps are keyed by the address of the pool's name.
 */
#include "game/act/act_mgr.h"

#include <algorithm>

#include "engine/singleton.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/log.h"
#include "game/shell/core/game_log.h"

namespace game {

// Travels with the asynchronous load. The owner is held weakly, so one destroyed meanwhile reaches
// Init as null, and the filter is a copy because the caller's need not live until the load ends.
struct ActMgr::PendingLoad {
  engine::WeakRef<engine::GameObject> owner;
  std::optional<EventTypes> ignoreFilter;
  OnGetAct callback;
};

ActMgr& ActMgr::Instance() { return engine::Singleton<ActMgr>::Instance(); }

void ActMgr::LoadAct(const std::string& name, engine::GameObject* owner, const EventTypes* ignoreFilter,
                     OnGetAct callback) {
  auto pending = std::make_shared<PendingLoad>();
  pending->owner = owner;
  if (ignoreFilter) pending->ignoreFilter = *ignoreFilter;
  pending->callback = std::move(callback);
  auto loaded = [this](const std::string& actName, const Quillon::AssetRef& asset,
                       const Quillon::CallbackData& data) {
    const auto& load = *static_cast<const PendingLoad*>(data.get());
    if (!asset) {
      GameLog::Logic().Error("Load Act Error![{0}]", actName);
      return;
    }
    if (!asset->IsIndividualAsset() || asset->resource()) {
      GameLog::Logic().Error("Act TextAsset is null.[{0}]", actName);
      return;
    }
    // Init takes empty content as an order to keep the events already parsed, so on a new act an
    // empty file would pass without an error.
    if (asset->text().empty()) {
      Quillon::Log::Act().Error("act {0}: the act file is empty", actName);
      return;
    }
    auto act = std::make_shared<ActObject>();
    const EventTypes* filter = load.ignoreFilter ? &*load.ignoreFilter : nullptr;
    if (engine::Result<> init = act->Init(actName, load.owner.Get(), asset->text(), filter); !init) {
      Quillon::Log::Act().Error("{0}", init.error());
      return;
    }
    // Counted after Init, so a refused file leaves no count, and before the callback, since
    // PreloadAct's hands the act straight back: DestroyAct then compares 1 idle act with a count
    // of 1 and stamps the name.
    ++m_actLoadedCountDict[actName];
    if (load.callback) load.callback(act);
  };
  Quillon::AssetLoader::LoadAssetAsync(std::string(ACT_BUNDLE), name,
                                       Quillon::ObjectCallback::Bind(this, std::move(loaded)),
                                       std::move(pending), false);
}

void ActMgr::PreloadAct(const std::string& name) {
  if (m_actPool.count(name)) return;
  // The empty pool marks the name while its load is under way, so a second preload returns above.
  m_actPool.emplace(name, std::deque<ActRef>());
  LoadAct(name, nullptr, nullptr, [this](const ActRef& act) { DestroyAct(act); });
}

void ActMgr::PlayAct(const std::string& name, engine::GameObject* owner, OnGetAct callback,
                     float simulationSpeed, const EventTypes* ignoreFilter, OnFinished onFinished) {
  const auto pool = m_actPool.find(name);
  if (pool != m_actPool.end()) m_cleanTimer.RemoveObject(&pool->first);
  if (pool != m_actPool.end() && !pool->second.empty()) {
    // Taken out before the callback runs, so IsPooled can tell afterwards whether the callback
    // handed the act back. Playing it then would leave a running act in the pool for the next
    // caller.
    ActRef act = std::move(pool->second.front());
    pool->second.pop_front();
    // Empty content keeps the parsed events, so this cannot fail.
    (void)act->Init(name, owner, {}, ignoreFilter);
    if (callback) callback(act);
    if (!IsPooled(act)) act->Play(simulationSpeed, std::move(onFinished));
    return;
  }
  LoadAct(name, owner, ignoreFilter,
          [this, callback = std::move(callback), simulationSpeed,
           onFinished = std::move(onFinished)](const ActRef& act) {
            if (callback) callback(act);
            if (!IsPooled(act)) act->Play(simulationSpeed, onFinished);
          });
}

bool ActMgr::IsPooled(const ActRef& act) const {
  const auto pool = m_actPool.find(act->Name());
  return pool != m_actPool.end() &&
         std::find(pool->second.begin(), pool->second.end(), act) != pool->second.end();
}

void ActMgr::DestroyAct(const ActRef& act) {
  if (!act) return;
  auto pool = m_actPool.try_emplace(act->Name()).first;
  // Queued twice, one act would be handed to two players.
  if (std::find(pool->second.begin(), pool->second.end(), act) != pool->second.end()) return;
  act->Stop(false);
  pool->second.push_back(act);
  const auto loaded = m_actLoadedCountDict.find(act->Name());
  // With two copies loaded, the first one back gives 1 against 2 and no stamp; the second gives 2
  // against 2 and stamps.
  if (loaded != m_actLoadedCountDict.end() && pool->second.size() >= static_cast<std::size_t>(loaded->second))
    m_cleanTimer.AddObject(&pool->first);
}

void ActMgr::Clean() {
  m_cleanTimer.Clean([this](CleanTimer::Key key) {
    // The key points into the pool's map entry, so the name is copied before the erase frees it.
    const std::string name = *static_cast<const std::string*>(key);
    const auto pool = m_actPool.find(name);
    if (pool != m_actPool.end()) {
      std::deque<ActRef> acts = std::move(pool->second);
      m_actPool.erase(pool);
      DestroyPool(acts);
    }
    m_actLoadedCountDict.erase(name);
  });
}

void ActMgr::ClearAllAct() {
  std::vector<ActRef> running;
  // Finish callbacks can run while these are handed back, and with the list swapped out they
  // cannot disturb this loop. It comes before the pools are taken so that the acts queued here are
  // destroyed too.
  running.swap(m_actList);
  for (const ActRef& act : running) DestroyAutoAct(act);
  // Moving the map keeps its entries in place, so the timer's keys still point at live names until
  // the timer is cleared below.
  auto pools = std::move(m_actPool);
  m_actPool.clear();
  for (auto& [name, acts] : pools) DestroyPool(acts);
  m_actLoadedCountDict.clear();
  m_cleanTimer.Clear();
}

void ActMgr::DestroyPool(std::deque<ActRef>& pool) {
  for (const ActRef& act : pool) act->Destroy();
  pool.clear();
}

engine::GameObject* ActMgr::EnsureParent() {
  if (!m_actParent) {
    engine::GameObject* parent = engine::GameObject::Create(PARENT_NAME);
    engine::Object::DontDestroyOnLoad(parent);
    m_actParent = parent;
  }
  return m_actParent.Get();
}

void ActMgr::PlayAutoAct(const std::string& name, engine::Vector3 position, engine::Vector3 forward,
                         OnGetAct callback, OnFinished onFinished) {
  engine::GameObject* parent = EnsureParent();
  engine::GameObject* owner = nullptr;
  for (engine::Transform* child : parent->transform()->children()) {
    engine::GameObject* object = child->gameObject();
    // DestroyAutoAct parks an owner by making it inactive, so inactive means free; one waiting to
    // be destroyed would vanish under its new act.
    if (!object->activeSelf() && !object->destroyPending()) {
      owner = object;
      break;
    }
  }
  if (owner) {
    owner->SetActive(true);
    owner->setName(name);
  } else {
    owner = engine::GameObject::Create(name, parent->transform());
  }
  owner->transform()->setPosition(position);
  // A zero vector gives no direction to look along, so the rotation is left as it is.
  if (forward != engine::Vector3(0, 0, 0))
    owner->transform()->setRotation(engine::QuaternionLookRotation(forward));
  PlayAutoAct(name, owner, std::move(callback), nullptr, std::move(onFinished));
}

void ActMgr::PlayAutoAct(const std::string& name, engine::GameObject* ownerObject, OnGetAct callback,
                         const EventTypes* ignoreFilter, OnFinished onFinished) {
  PlayAct(
      name, ownerObject,
      [this, callback = std::move(callback)](const ActRef& act) {
        // Listed before the caller's callback, so that callback may already call StopAutoAct; the
        // act is then pooled and PlayAct leaves it unplayed.
        m_actList.push_back(act);
        if (callback) callback(act);
      },
      1, ignoreFilter, std::move(onFinished));
}

void ActMgr::StopAutoAct(const ActRef& act) {
  // Held apart: the caller may name the list's own element, which the erase moves.
  const ActRef held = act;
  const auto found = std::find(m_actList.begin(), m_actList.end(), held);
  if (found == m_actList.end()) return;
  m_actList.erase(found);
  DestroyAutoAct(held);
}

void ActMgr::DestroyAutoAct(const ActRef& act) {
  if (!act) return;
  engine::GameObject* owner = act->Owner();
  engine::GameObject* parent = m_actParent.Get();
  // An owner given by the caller sits under another parent and stays active. The list is not
  // touched here: the callers in this class take the act out first.
  if (owner && parent && owner->transform()->parent() == parent->transform()) owner->SetActive(false);
  DestroyAct(act);
}

void ActMgr::Update(float deltaTime) {
  // Going down, erasing the act just stepped moves none still to come. If the callback of act 2
  // stops acts 0 and 1, the list shrinks to one, act 2 is found by search and removed, and indices
  // 1 and 0 are skipped.
  for (std::size_t index = m_actList.size(); index-- > 0;) {
    // A finish callback may have stopped acts of the list.
    if (index >= m_actList.size()) continue;
    const ActRef act = m_actList[index];
    act->Update(deltaTime);
    if (act->Enable()) continue;
    auto found = index < m_actList.size() && m_actList[index] == act
                     ? m_actList.begin() + static_cast<std::ptrdiff_t>(index)
                     : std::find(m_actList.begin(), m_actList.end(), act);
    // A callback during the step already took the act out and handed it back.
    if (found == m_actList.end()) continue;
    m_actList.erase(found);
    DestroyAutoAct(act);
  }
}

std::optional<std::size_t> ActMgr::PoolSize(const std::string& name) const {
  const auto pool = m_actPool.find(name);
  if (pool == m_actPool.end()) return std::nullopt;
  return pool->second.size();
}

std::optional<int> ActMgr::LoadedCount(const std::string& name) const {
  const auto count = m_actLoadedCountDict.find(name);
  if (count == m_actLoadedCountDict.end()) return std::nullopt;
  return count->second;
}

bool ActMgr::IsStamped(const std::string& name) const {
  const auto pool = m_actPool.find(name);
  return pool != m_actPool.end() && m_cleanTimer.Contains(&pool->first);
}

}  // namespace game
