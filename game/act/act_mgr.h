// The game's one entry to acts: loads act files from "act.bundle", pools finished acts by name (parsed once,
// their resources kept), hands acts to the entities that play them, runs free-standing acts, and destroys
// pools idle for longer than the clean time.
//
//   LoadAct        a new act each call; "Load Act Error![name]" (no asset) or "Act TextAsset is null.[name]"
//                  on Logic, or the act file's fault on "Act": no act, no callback
//   PlayAct        withdraws the name's clean stamp; an idle act of the pool, else a new load; the callback
//                  (to register the act, set parameters and targets) always runs before Play, and an act
//                  it hands back (its player gone meanwhile) stays in the pool unplayed
//   DestroyAct     hands an act back: stopped without interrupt (a playing act finishes, its callback runs at
//                  once), queued; the name is stamped when every copy loaded since its last clean is back
//   Clean          destroys the pools of names stamped more than 180 s of real time ago
//   PlayAutoAct    free-standing: at a position on an owner under the "ActMgr" object (the first inactive
//                  child reused), or on a given object; advanced by Update, handed back when done
//   ClearAllAct    (relogin) free-standing acts handed back, every pooled act destroyed, all forgotten
//
// Main thread only; loads complete through the asset loader on the main thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/value_types.h"
#include "game/act/act_object.h"
#include "game/ui/panels/clean_timer.h"

namespace game {

class ActMgr {
 public:
  using ActRef = std::shared_ptr<ActObject>;
  using OnGetAct = std::function<void(const ActRef& act)>;
  using EventTypes = ActObject::EventTypes;
  using OnFinished = ActObject::OnFinished;

  static constexpr std::string_view ACT_BUNDLE = "act.bundle";
  static constexpr float CLEAN_TIME = 180;
  static constexpr const char* PARENT_NAME = "ActMgr";

  static ActMgr& Instance();

  // `ignoreFilter` may be none; it is copied.
  void LoadAct(const std::string& name, engine::GameObject* owner, const EventTypes* ignoreFilter,
               OnGetAct callback);
  // One idle copy, unless the name has a pool (even an empty one).
  void PreloadAct(const std::string& name);
  void PlayAct(const std::string& name, engine::GameObject* owner, OnGetAct callback,
               float simulationSpeed = 1, const EventTypes* ignoreFilter = nullptr,
               OnFinished onFinished = nullptr);
  void DestroyAct(const ActRef& act);
  void Clean();
  void ClearAllAct();

  void PlayAutoAct(const std::string& name, engine::Vector3 position, engine::Vector3 forward,
                   OnGetAct callback = nullptr, OnFinished onFinished = nullptr);
  void PlayAutoAct(const std::string& name, engine::GameObject* ownerObject, OnGetAct callback = nullptr,
                   const EventTypes* ignoreFilter = nullptr, OnFinished onFinished = nullptr);
  void StopAutoAct(const ActRef& act);
  void DestroyAutoAct(const ActRef& act);
  // The free-standing acts, last to first; those done are handed back. Once a frame, after the entities.
  void Update(float deltaTime);

  // The act is idle in its name's pool.
  bool IsPooled(const ActRef& act) const;
  // Idle acts of a name; none without a pool.
  std::optional<std::size_t> PoolSize(const std::string& name) const;
  // Acts loaded for a name since it was last cleaned; none when it has no count.
  std::optional<int> LoadedCount(const std::string& name) const;
  bool IsStamped(const std::string& name) const;
  const std::vector<ActRef>& ActList() const { return m_actList; }
  // The parent of the free-standing acts' owners; none before the first act at a position.
  engine::GameObject* ActParent() const { return m_actParent.Get(); }

 private:
  struct PendingLoad;

  engine::GameObject* EnsureParent();
  void DestroyPool(std::deque<ActRef>& pool);

  std::map<std::string, std::deque<ActRef>, std::less<>> m_actPool;
  std::map<std::string, int, std::less<>> m_actLoadedCountDict;
  engine::WeakRef<engine::GameObject> m_actParent;
  std::vector<ActRef> m_actList;
  // Keys are the pools' names in m_actPool, which stay put while their pool is there.
  CleanTimer m_cleanTimer{CLEAN_TIME};
};

}  // namespace game
