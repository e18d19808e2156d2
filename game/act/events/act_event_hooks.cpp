/*
 * Answers questions about fighters through the function entries of one shared instance, testing an
 * entry before calling it. The lookups chain from event to owner object to entity to player, and a
 * none at one step passes through the following ones as none.
 */
#include "game/act/events/act_event_hooks.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "game/act/act_object.h"
#include "game/scene/base_entity.h"
#include "game/scene/scene_hooks.h"

namespace game {

ActEventHooks& ActEventHooks::Get() { return engine::Singleton<ActEventHooks>::Instance(); }

float ActEventHooks::Random(float min, float max) {
  if (const auto& random = Get().random) return random(min, max);
  static std::mt19937 generator{std::random_device{}()};
  // The distribution requires min <= max. A set `random` entry gets the bounds unswapped.
  if (min > max) std::swap(min, max);
  // The distribution leaves out its upper bound, so the bound moves one float up: for 0 and 1 the
  // result can be exactly 1, and for 2 and 2 it is 2.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(generator);
}

engine::GameObject* ActEventHooks::Owner(const ActEvent& event) {
  return event.ActObj() ? event.ActObj()->Owner() : nullptr;
}

BaseEntity* ActEventHooks::Entity(engine::GameObject* object) {
  const auto* proxy = object ? object->GetComponent<EntityProxy>() : nullptr;
  return proxy ? proxy->Owner() : nullptr;
}

BaseEntity* ActEventHooks::PlayerOf(BaseEntity* entity) {
  const auto& playerOf = Get().battle.playerOf;
  return entity && playerOf ? playerOf(*entity) : nullptr;
}

BaseEntity* ActEventHooks::HeroOf(BaseEntity* entity) {
  const auto& isHero = Get().battle.isHero;
  return entity && isHero && isHero(*entity) ? entity : nullptr;
}

bool ActEventHooks::IsMainPlayer(const BaseEntity& player) {
  const auto& isMainPlayer = Get().battle.isMainPlayer;
  return isMainPlayer && isMainPlayer(player);
}

bool ActEventHooks::IsBountyStage() {
  const auto& stageType = SceneHooks::Get().battle.stageType;
  return stageType && stageType() == static_cast<int>(pb::EStageType::STBounty);
}

bool ActEventHooks::IsOtherPlayersInBounty(engine::GameObject* owner) {
  // An owner without a player, such as an object with no EntityProxy, does not count as another
  // player's.
  if (!InGame() || !IsBountyStage()) return false;
  BaseEntity* player = PlayerOf(Entity(owner));
  return player && !IsMainPlayer(*player);
}

}  // namespace game
