// A running fight as the client plays it, on the sample battle map, acts and tables: six players and six
// monsters on their fighting spots of a zone of the stage walk, the zone camera, every fighter using the
// sample skills in turn (a slash of two hit events, an arrow of a bullet event) whenever its last use has
// ended, each use a skill message of the server handled as the connection hands it over, and the hits moving
// hp bars and showing hurt numbers.
//
//   frame/N   a frame of the loop (frame services, the world's entities, the stage walk, every component)
//             with the skill messages of that frame
//   plain/N   the plain loop of the same updates: each entity's update, the battle module's, the components'
//             update and late update phases, with the same messages
//
// A battle has 12 slots, so N fighters are N / 12 fights in one frame: the fights' fighters are updated one
// fight after the other, and a marker entity before each fight's fighters points the battle's slots at them
// and hands over that fight's skill messages, so every use and hit finds its fighters in its own fight. The
// slots change once per fight and frame: the first fight's messages come before the frame, while the slots
// still point at it from the last turn of the frame before. Each further fight stands on its own ground: its
// fighters walked to the zone's spots moved sideways by kFightApart per fight (the map's nav mesh is a flat
// field of 120 m; the zone stands at x = -40, so ten fights reach x = 50), so a fighter has the neighbours of
// its own fight only, as fights in one world would. (Earlier every fight stood on the first fight's spots,
// which gave each fighter ten times the avoidance neighbours at 120 fighters, and the slots were pointed at
// each fight twice a frame: both grew the cost per fighter with the number of fights.) The scene stands on
// the battle room's fixture of the stage walk (a scripted game server on a manual clock), whose test support
// counts allocations: both loops pay that alike. The end of the report gives the ratio of the frame to its
// plain loop at each size, the frame of 12 fighters in milliseconds, and the cost per fighter at each size
// against 12, then the same with each frame and its plain loop timed in turns.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/pair_timing.h"
#include "bench/ratio_reporter.h"
#include "engine/loop.h"
#include "game/act/events/act_events_install.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/monster_entity.h"
#include "game/battle/stage_walk.h"
#include "game/battle/testing/walk_server_test.h"
#include "game/config/conf_skill.h"
#include "game/scene/scene_path.h"
#include "game/shell/core/msg_handler.h"

namespace {

constexpr int kPerSide = 6;
constexpr int kPerFight = 2 * kPerSide;
constexpr int kSizes[] = {12, 24, 48, 96, 120};
constexpr double kFrameSeconds = 1.0 / 60;
constexpr std::int32_t kHp = 2'000'000'000;  // no fighter falls during a measurement
constexpr std::int32_t kSkills[] = {1, 2};   // the sample's slash and arrow
constexpr float kFightApart = 10;            // metres between the grounds of two fights, sideways

using P = pb::EPosType;

P FriendSlot(int i) { return static_cast<P>(11 + i); }
P EnemySlot(int i) { return static_cast<P>(1 + i); }

std::string SampleTable(const char* table) {
  std::ifstream file(std::filesystem::path(build_paths::kProjectSourceDir) / "content" / "config" /
                     (std::string(table) + ".json"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class FightScene;

// The fighters of one fight by slot.
struct Fight {
  std::vector<std::shared_ptr<game::FighterEntity>> fighters;
  FightScene* scene = nullptr;

  // The battle's slots hold this fight's fighters.
  void Activate() const {
    for (const auto& fighter : fighters)
      game::BattleModule::Instance().SetFighter(fighter->PosType(), fighter.get());
  }
};

// Stands in the world before a fight's fighters, points the battle's slots at that fight when its turn
// comes and hands over its skill messages; the last one points them back at the first fight, whose fighters
// come first and whose messages come before the next frame.
class FightTurn final : public game::BaseEntity {
 public:
  FightTurn(const Fight& next, bool handsOver) : m_next(next), m_handsOver(handsOver) {}
  void Update(float) override;

 private:
  const Fight& m_next;
  bool m_handsOver;
};

class FightScene final : public game::testing::WalkServerTest {
 public:
  explicit FightScene(int fighters) {
    game::InstallActEvents();
    Rows<game::ConfSkill>(SampleTable("Skill"));
    game::BattleHooks::Get().playerFighter.create = [](std::shared_ptr<pb::DFightHuman> human, bool) {
      auto player = std::make_shared<WalkingPlayer>();
      player->Init();
      player->ID = human->dHumanBase()->humanId();
      player->setPosType(human->dHumanPos()->ePosType());
      player->setHpMax(kHp);
      player->setHpCur(kHp);
      player->LoadAssetBySn(kModelSn, game::BundleType::Character,
                            game::PrefabLoader::PrefabCategory::Player);
      return std::static_pointer_cast<game::FighterEntity>(player);
    };
    const int fights = fighters / kPerFight;
    m_fights.resize(fights);
    for (Fight& fight : m_fights) fight.scene = this;
    EnterFirstFight();
    SendFightsToTheirGround();
    for (int fight = 1; fight < fights; ++fight) AddFight(m_fights[fight], fight);
    // The first fight's fighters come first in the world's order: the last turn is theirs, for the next
    // frame.
    if (fights > 1) World().AddEntity(std::make_shared<FightTurn>(m_fights[0], false));
    // Every skill's act, effect and number at least once, so that the measurement draws on warm pools, and
    // every fighter hit in its own fight.
    for (int frame = 0; frame < 120 || (Hit() < fighters && frame < 600); ++frame) Frame();
    m_ready = battle.IsStartFight() && Fighting() == fighters && Hit() == fighters && Apart();
  }

  bool Ready() const { return m_ready; }
  // Fighters in a slot of their fight, standing and with a bar.
  int Fighting() const {
    int count = 0;
    for (const Fight& fight : m_fights) {
      for (const auto& fighter : fight.fighters) count += !fighter->IsDead() && fighter->hpBar() ? 1 : 0;
    }
    return count;
  }
  int Uses() const { return m_uses; }
  // What the hits have taken from every fighter so far.
  std::int64_t HpLost() const {
    std::int64_t lost = 0;
    for (const Fight& fight : m_fights) {
      for (const auto& fighter : fight.fighters) lost += fighter->HpMax() - fighter->HpCur();
    }
    return lost;
  }
  // Fighters that some hit has reached: each is its facing fighter's target, in its own fight.
  int Hit() const {
    int count = 0;
    for (const Fight& fight : m_fights) {
      for (const auto& fighter : fight.fighters) count += fighter->HpCur() < fighter->HpMax() ? 1 : 0;
    }
    return count;
  }
  // Each fight stands on its own ground: its middle is the first fight's, moved by its offset.
  bool Apart() const {
    const engine::Vector3 first = Middle(m_fights[0]);
    for (std::size_t fight = 1; fight < m_fights.size(); ++fight) {
      const engine::Vector3 off = Middle(m_fights[fight]) - first - Offset(static_cast<int>(fight));
      if (glm::length(off) > 2) return false;
    }
    return true;
  }
  // The server's skill messages of the first fight, then the frame (the other fights' come on their turns).
  void Frame() {
    HandleSkillMessages(m_fights[0]);
    loop.RunFrames(1, kFrameSeconds);
  }
  // The same messages, then the same updates without the loop.
  void PlainFrame() {
    HandleSkillMessages(m_fights[0]);
    const auto& entities = World().EntityList();
    for (std::size_t i = 0; i < entities.size(); ++i) entities[i]->Update(static_cast<float>(kFrameSeconds));
    battle.Update();
    engine::World& world = loop.world();
    world.RunUpdatePhase();
    world.RunLateUpdatePhase();
  }

  void TestBody() override {}

 private:
  static game::WorldModule& World() { return game::WorldModule::Instance(); }

  // The client's own way in: the entry of six players and a wave of six, the walk to the first zone, the
  // wave's start, the fighters on their spots and the zone camera's change done.
  void EnterFirstFight() {
    auto enter = Enter(1, pb::EStageMonsterType::SMChallenge, 1, kPerSide);
    for (int i = 1; i < kPerSide; ++i) enter->dHumanPos().push_back(Human(kOwnId + i, FriendSlot(i)));
    for (const auto& human : enter->dHumanPos()) {
      human->setHpMax(kHp);
      human->setHpCur(kHp);
    }
    for (const auto& monster : enter->dMonsters().front()->dMonsterPos()) {
      monster->setHpMax(kHp);
      monster->setHpCur(kHp);
    }
    EnterMap(enter);
    if (!RunUntilSent(pb::MsgDef::CSFightStart)) return;
    Deliver(WaveStart(T));
    Run(3);
    for (int i = 0; i < kPerSide; ++i) {
      for (P pos : {FriendSlot(i), EnemySlot(i)}) {
        if (game::FighterEntity* fighter = battle.GetFighterEntityByPos(pos))
          m_fights[0].fighters.push_back(
              std::static_pointer_cast<game::FighterEntity>(fighter->shared_from_this()));
      }
    }
  }

  // Another fight of the same kinds, made as the battle makes its players and monsters, on the same spots.
  void AddFight(Fight& fight, int number) {
    // The world updates in registration order: this fight's turn, then its fighters.
    World().AddEntity(std::make_shared<FightTurn>(fight, true));
    for (int i = 0; i < kPerSide; ++i) {
      auto human = Human(kOwnId + 100 * number + i, FriendSlot(i));
      human->setHpMax(kHp);
      human->setHpCur(kHp);
      auto player = game::BattleHooks::Get().playerFighter.create(battle.GenFightHuman(human), false);
      World().AddEntity(player);
      fight.fighters.push_back(player);
      pb::DMonsterPos record;
      record.setSn(7);
      record.setEPosType(EnemySlot(i));
      record.setHpMax(kHp);
      record.setHpCur(kHp);
      auto monster = std::make_shared<game::MonsterEntity>();
      monster->Init(record);
      World().AddEntity(monster);
      fight.fighters.push_back(monster);
    }
    FramesUntil(
        [&] {
          for (const auto& fighter : fight.fighters) {
            if (!fighter->IsAllAssetLoaded()) return false;
          }
          return true;
        },
        40);
    fight.Activate();
    // Each one starts where the first fight's fighter of its slot stands, moved by the fight's offset: the
    // walk to its spot is as short as the first fight's was.
    for (std::size_t i = 0; i < fight.fighters.size(); ++i) {
      const game::FighterEntity& first = *m_fights[0].fighters[i];
      game::FighterEntity& fighter = *fight.fighters[i];
      m_fightOf[&fighter] = number;
      fighter.setPosition(first.Position() + Offset(number));
      fighter.setRotation(first.transform()->rotation());
      fighter.StartFight();
    }
    m_fights[0].Activate();
  }

  // Whenever the walk sends a fighter of a further fight to its spot, the zone stands moved by that fight's
  // offset meanwhile (the spots are the zone's children), so the walk finds the spot of the fight's own
  // ground.
  void SendFightsToTheirGround() {
    m_walkToSpot = battle.moveToBattlePosition;
    battle.moveToBattlePosition = [this](game::FighterEntity& fighter) {
      const auto fight = m_fightOf.find(&fighter);
      engine::Transform* zone = fight == m_fightOf.end() ? nullptr : Zone();
      if (!zone) {
        m_walkToSpot(fighter);
        return;
      }
      const engine::Vector3 home = zone->position();
      zone->setPosition(home + Offset(fight->second));
      m_walkToSpot(fighter);
      zone->setPosition(home);
    };
  }
  static engine::Vector3 Offset(int fight) { return {kFightApart * static_cast<float>(fight), 0, 0}; }
  static engine::Vector3 Middle(const Fight& fight) {
    engine::Vector3 sum{0, 0, 0};
    for (const auto& fighter : fight.fighters) sum += fighter->transform()->position();
    return sum / static_cast<float>(fight.fighters.size());
  }
  // The battle zone the fighters stand in: the path's next waypoint, one of its children in order.
  static engine::Transform* Zone() {
    const game::ScenePath* path = game::StageWalk::Instance().GetScenePath();
    engine::Transform* zone = path ? path->transform()->GetChild(path->NextWaypointIndex()) : nullptr;
    return zone && zone->gameObject()->GetComponent<game::BattleZoneBase>() ? zone : nullptr;
  }

 public:
  // A fighter of the fight whose last use has ended uses the next skill on the fighter facing it, while the
  // battle's slots point at that fight.
  void HandleSkillMessages(const Fight& fight) {
    for (const auto& fighter : fight.fighters) {
      if (!fighter->HurtDict().empty()) continue;
      const int slot = static_cast<int>(fighter->PosType());
      const P target = static_cast<P>(slot > 10 ? slot - 10 : slot + 10);
      const std::int32_t skill = kSkills[m_uses++ % std::size(kSkills)];
      game::MsgHandler::Call(
          pb::MsgDef::SCFightSkillHurt,
          game::testing::SkillHurt(fighter->PosType(), skill,
                                   {game::testing::Hurt(target, -(1 + m_uses % 50), m_uses % 7 == 0)}));
    }
  }

 private:
  std::vector<Fight> m_fights;
  std::unordered_map<const game::FighterEntity*, int> m_fightOf;  // the further fights' fighters
  std::function<void(game::FighterEntity&)> m_walkToSpot;
  int m_uses = 0;
  bool m_ready = false;
};

void FightTurn::Update(float) {
  m_next.Activate();
  if (m_handsOver) m_next.scene->HandleSkillMessages(m_next);
}

// One scene at a time: the size asked for replaces the one before.
std::unique_ptr<FightScene>& TheScene() {
  static std::unique_ptr<FightScene> scene;
  return scene;
}
FightScene& SceneOf(int fighters) {
  auto& scene = TheScene();
  static int built = 0;
  if (!scene || built != fighters) {
    scene.reset();
    scene = std::make_unique<FightScene>(fighters);
    built = fighters;
  }
  return *scene;
}

void Report(benchmark::State& state, const FightScene& scene, int fighters, int usesBefore,
            std::int64_t hpBefore) {
  state.counters["fighters"] = fighters;
  state.counters["per_fighter"] = benchmark::Counter(
      fighters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Per frame: the skill uses begun, and the hp the hits took.
  state.counters["uses"] = benchmark::Counter(scene.Uses() - usesBefore, benchmark::Counter::kAvgIterations);
  state.counters["hp_lost"] =
      benchmark::Counter(static_cast<double>(scene.HpLost() - hpBefore), benchmark::Counter::kAvgIterations);
  if (scene.Fighting() != fighters) state.SkipWithError("a fighter left the fight during the measurement");
}

// One frame of the scene per iteration: the client's own loop (`Frame`) or the plain loop of the same
// updates.
void Frames(benchmark::State& state, int fighters, void (FightScene::*frame)()) {
  FightScene& scene = SceneOf(fighters);
  if (!scene.Ready()) {
    state.SkipWithError("the fight did not start");
    return;
  }
  const int uses = scene.Uses();
  const std::int64_t hp = scene.HpLost();
  for (auto _ : state) {
    (scene.*frame)();
    benchmark::ClobberMemory();
  }
  Report(state, scene, fighters, uses, hp);
}

void FightFrame(benchmark::State& state, int fighters) { Frames(state, fighters, &FightScene::Frame); }
void PlainFrame(benchmark::State& state, int fighters) { Frames(state, fighters, &FightScene::PlainFrame); }

std::string Name(const char* what, int fighters) {
  return std::string("Fight/") + what + "/" + std::to_string(fighters);
}

// Each size's frame and its plain loop again in turns, and the cost per fighter from those medians.
void PrintInTurns(std::ostream& out) {
  // Slices long enough for tens of frames: a fight's uses and hits come and go over a few frames.
  constexpr int kRounds = 15;
  constexpr double kSliceSeconds = 0.02;
  out << "in turns, medians of " << kRounds << " rounds of " << kSliceSeconds * 1e3 << " ms slices\n";
  double twelve = 0;  // seconds a frame of 12 fighters
  for (const int fighters : kSizes) {
    FightScene& scene = SceneOf(fighters);
    if (!scene.Ready()) continue;
    const bench::InTurns turns = bench::TimeInTurns([&scene] { scene.Frame(); },
                                                    [&scene] { scene.PlainFrame(); }, kRounds, kSliceSeconds);
    if (scene.Fighting() != fighters) out << "  (a fighter of " << fighters << " left the fight)\n";
    out << "  " << fighters << " fighters: the frame against its plain loop " << turns.ratio << ", the frame "
        << turns.seconds * 1e3 << " ms";
    if (fighters == 12) twelve = turns.seconds;
    if (fighters != 12 && twelve > 0)
      out << ", cost per fighter against 12 " << (turns.seconds / fighters) / (twelve / 12);
    out << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const int fighters : kSizes) {
    benchmark::RegisterBenchmark(Name("frame", fighters).c_str(), FightFrame, fighters)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("plain", fighters).c_str(), PlainFrame, fighters)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratios\n";
    for (const int fighters : kSizes) {
      const std::string what =
          "the frame of " + std::to_string(fighters) + " fighters against its plain loop";
      bench::PrintRatio(out, seconds, Name("frame", fighters).c_str(), Name("plain", fighters).c_str(),
                        what.c_str());
    }
    const auto twelve = seconds.find("Fight/frame/12");
    if (twelve == seconds.end()) return;
    out << "  the fight's frame of 12 fighters: " << twelve->second / 1000 << " ms (goal at most 0.2 ms)\n";
    for (const int fighters : kSizes) {
      const auto frame = seconds.find(Name("frame", fighters));
      if (fighters == 12 || frame == seconds.end() || twelve->second <= 0) continue;
      out << "  cost per fighter at " << fighters
          << " against 12: " << (frame->second / fighters) / (twelve->second / 12) << "\n";
    }
    PrintInTurns(out);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  TheScene().reset();
  benchmark::Shutdown();
  return 0;
}
