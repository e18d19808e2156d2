// The equipment bag's order and dot over 300 bag pieces with a piece worn at every part
// (EquipModule::bagEquips: each piece's keys read once from its record and the item table, then sorted;
// EquipModule::IsRed), against std::sort of the same pieces as precomputed key tuples, sorted at every read.
// Reports both ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/testing/build_paths.h"
#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_item.h"
#include "game/gear/equip_module.h"
#include "game/player/player_module.h"
#include "game/shell/core/msg_handler.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace {

// Fills the EquipModule singleton with drawn pieces and times its sorted bag and its dot against a
// plain sort of equal keys. Setup draws the item rows, loads them as config tables, adds the worn
// and bag pieces, and unlocks the equipment function through server messages. It keeps the same
// draws in g_pieces and g_wornBasic, from which Tuples builds its keys, so both sides order the
// same data. Setup must succeed before any benchmark runs, since the loops only read this shared
// state.
constexpr int kPieces = 300;
constexpr int kItemSns = 60;
constexpr int kFirstSn = 1000;

// Serves as item row and as bag piece: basic and bestExtra stay 0 in g_items and are drawn for
// each copy that goes into the bag.
struct Drawn {
  std::int32_t sn, quality, part, lvNeed, basic, bestExtra;
};

// Turns JSON rows into table bytes by the schema and hands them to Conf. False when the schema
// lacks the table, the rows cannot be written, or Conf rejects the bytes.
template <class Conf>
bool Load(const configgen::Schema& schema, const char* table, const std::string& json) {
  const configgen::Table* found = schema.FindTable(table);
  if (!found) return false;
  const auto bytes = configgen::WriteTable(*found, json);
  return bytes && Conf::ReadBytes(bytes.value());
}

std::vector<Drawn> g_items;   // the item rows, by sn − kFirstSn
std::vector<Drawn> g_pieces;  // the bag
// Indexed by part, 1 to 10; slot 0 is unused, hence 11 entries.
std::int32_t g_wornBasic[11] = {};

// Each piece gets one basic and one plus property, so extra is at once its best and its worst
// extra value.
std::shared_ptr<pb::DItem> Record(const std::string& id, const Drawn& drawn, pb::EContainer container,
                                  std::int32_t basic, std::int32_t extra) {
  auto equip = std::make_shared<pb::DEquip>();
  equip->setContainer(container);
  auto prop = std::make_shared<pb::DPropValue>();
  prop->setValue(basic);
  equip->basicProp().push_back(prop);
  auto plus = std::make_shared<pb::DPropValue>();
  plus->setValue(extra);
  equip->plusPropList().push_back(plus);
  // Worn pieces at the top level, so that the dot walks the whole bag.
  equip->setIntensifyLv(container == pb::EContainer::Body ? 9 : 0);
  auto item = std::make_shared<pb::DItem>();
  item->setItemId(id);
  item->setItemSn(drawn.sn);
  item->setDEquip(equip);
  return item;
}

bool Setup() {
  // The fixed seed gives each run the same pieces, so times from separate runs can be compared.
  std::mt19937 random(61);
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string items = "[";
  for (int i = 0; i < kItemSns; ++i) {
    // Parts cycle through 1 to 10: i = 0 gives part 1, i = 9 part 10, i = 10 part 1 again. The
    // first ten rows thus cover each part once, which the worn pieces below rely on when they take
    // g_items[part - 1].
    Drawn item{kFirstSn + i, draw(1, 5), 1 + i % 10, draw(1, 4) * 10, 0, 0};
    g_items.push_back(item);
    items += std::string(i ? "," : "") + R"({"sn": )" + std::to_string(item.sn) +
             R"(, "type": 2, "quality": )" + std::to_string(item.quality) + R"(, "equipPart": )" +
             std::to_string(item.part) + R"(, "lvNeed": )" + std::to_string(item.lvNeed) + "}";
  }
  const auto schema =
      configgen::ReadSchemaFile(std::string(build_paths::kProjectSourceDir) + "/game/config/tables.schema");
  if (!schema || !Load<game::ConfItem>(schema.value(), "Item", items + "]") ||
      !Load<game::ConfEquipIntensify>(schema.value(), "EquipIntensify", R"([{"sn": 1, "costQuality": 9}])"))
    return false;
  game::EquipModule& equip = game::EquipModule::Instance();
  // Worn pieces at 90: the basic key is skipped for most pairs.
  for (int part = 1; part <= 10; ++part) {
    g_wornBasic[part] = 90;
    equip.AddEquipItem(Record("worn" + std::to_string(part), g_items[part - 1], pb::EContainer::Body, 90, 0));
  }
  for (int i = 0; i < kPieces; ++i) {
    // Drawn with repeats: 300 pieces share at most 60 sns, so some pieces can tie on several keys.
    Drawn piece = g_items[draw(0, kItemSns - 1)];
    piece.basic = draw(1, 9) * 10;  // never above the worn pieces', so the dot walks the whole bag
    piece.bestExtra = -draw(0, 5);  // never above the worn pieces' worst
    g_pieces.push_back(piece);
    equip.AddEquipItem(
        Record("bag" + std::to_string(i), piece, pb::EContainer::Bag, piece.basic, piece.bestExtra));
  }
  // The equipment function unlocked, so that the dot looks at the bag.
  game::PlayerModule::Instance().Init();
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(7);
  auto human = std::make_shared<pb::DHuman>();
  human->setDHumanBase(base);
  auto data = std::make_shared<pb::SCHumanData>();
  data->setDHuman(human);
  game::MsgHandler::Call(pb::MsgDef::SCHumanData, data);
  auto unlocks = std::make_shared<pb::SCModUnlockAll>();
  // The same id as the human sent above, whose data has to be handled before this unlock.
  unlocks->setHumanId(7);
  auto step = std::make_shared<pb::DModInfo>();
  step->setSn(static_cast<std::int32_t>(pb::EMod::ModEquip));
  unlocks->snList().push_back(step);
  game::MsgHandler::Call(pb::MsgDef::SCModUnlockAll, unlocks);
  // Confirms the state the timings depend on: the function is unlocked, the dot is off, so no
  // better piece cuts its walk short, and all 300 pieces are in the bag.
  return game::PlayerModule::Instance().HasFun(pb::EMod::ModEquip, true) && !equip.IsRed() &&
         equip.bagEquips().size() == kPieces;
}

void BagEquips(benchmark::State& state) {
  for (auto _ : state) {
    const auto sorted = game::EquipModule::Instance().bagEquips();
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}

void IsRed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::EquipModule::Instance().IsRed());
  state.SetItemsProcessed(state.iterations() * kPieces);
}

using Key = std::tuple<int, int, int, int, int, int>;

// Builds the keys once, outside the timing. Values that sort from high to low are negated, because
// std::sort goes upwards: quality 5, basic 40, extra -2, level 30 and sn 1007 become -5, the
// part's rank, -90 (the worn 90 beats 40), 2, -30, -1007. The index settles full ties by bag
// order.
void Tuples(benchmark::State& state) {
  std::vector<std::pair<Key, int>> keys;
  for (int i = 0; i < kPieces; ++i) {
    const Drawn& p = g_pieces[i];
    keys.emplace_back(Key{-p.quality, game::EquipModule::PartRank(p.part),
                          -std::max(p.basic, g_wornBasic[p.part]), -p.bestExtra, -p.lvNeed, -p.sn},
                      i);
  }
  for (auto _ : state) {
    // A fresh copy for each pass, since sorting in place would hand the next pass sorted input.
    // The copy is part of the measured time.
    auto sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}

}  // namespace

int main(int argc, char** argv) {
  // Stops before anything is registered, so no times are reported for a half-filled bag.
  if (!Setup()) {
    std::cerr << "equip_orders: the tables could not be written\n";
    return 1;
  }
  benchmark::RegisterBenchmark("Equip/bagEquips", BagEquips);
  benchmark::RegisterBenchmark("Equip/IsRed", IsRed);
  benchmark::RegisterBenchmark("Equip/tuples", Tuples);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratios against std::sort of precomputed key tuples, " << kPieces << " bag pieces:\n";
    // Rows are looked up by name, so these strings must match the registered ones.
    bench::PrintRatio(out, seconds, "Equip/bagEquips", "Equip/tuples", "bagEquips/tuples");
    bench::PrintRatio(out, seconds, "Equip/IsRed", "Equip/tuples", "IsRed/tuples");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
