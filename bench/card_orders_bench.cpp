// The card list's four orders over 500 own cards (CardModule::MyCardDatas(true, k): the cells built, each
// cell's keys read once from its record and the tables, then sorted), against std::sort of the same cards as
// precomputed key tuples. Reports the ratio for each order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/testing/build_paths.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/player/card_module.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace {

constexpr int kCards = 500;
constexpr int kFirstSn = 1000;
// The position is the order's number, as passed to MyCardDatas and KeyOf: "star" is 2, and
// "default" is 3, which reaches KeyOf's default branch.
constexpr std::array<const char*, 4> kOrderNames = {"combat", "passive", "star", "default"};

// What the orders read of a card, drawn once.
struct Drawn {
  std::int32_t sn, quality, star, combat, race, passiveLv;  // passiveLv 0: no passive
};

// Turns the JSON rows into the binary table form and lets the config class read that, so the cards
// come through the normal table reader. False when the schema lacks the table, or when writing or
// reading fails.
template <class Conf>
bool Load(const configgen::Schema& schema, const char* table, const std::string& json) {
  const configgen::Table* found = schema.FindTable(table);
  if (!found) return false;
  const auto bytes = configgen::WriteTable(*found, json);
  return bytes && Conf::ReadBytes(bytes.value());
}

// Filled by Setup and used for both the module's records and the reference tuples, so the two
// sides sort the same cards.
std::vector<Drawn> g_cards;

bool Setup() {
  // The fixed seed gives the same cards on each run of a build, which keeps results comparable.
  std::mt19937 random(55);
  // Both ends are included. Combat, drawn from 1 to 20 and multiplied by 100, has 20 possible
  // values for 500 cards, so about 25 cards share each one and the next key must decide.
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string cards = "[";
  std::string stars = "[";
  for (int i = 0; i < kCards; ++i) {
    // Few distinct values, so that the later keys decide often.
    Drawn card{kFirstSn + i, draw(1, 3), draw(0, 5), draw(1, 20) * 100, draw(1, 4), draw(0, 5)};
    g_cards.push_back(card);
    const std::string sep = i ? "," : "";
    // A card's keys are spread over three places: race in this table, quality in the star table's
    // row for its sn and star, and combat, star and passive level in the player's record.
    cards += sep + R"({"sn": )" + std::to_string(card.sn) + R"(, "cardType": 2, "race": )" +
             std::to_string(card.race) + "}";
    stars += sep + R"({"sn": )" + std::to_string(card.sn) + R"(, "star": )" + std::to_string(card.star) +
             R"(, "quality": )" + std::to_string(card.quality) + "}";
  }
  // Read from the source tree, so that tree has to be present when the benchmark runs.
  const auto schema =
      configgen::ReadSchemaFile(std::string(build_paths::kProjectSourceDir) + "/game/config/tables.schema");
  if (!schema || !Load<game::ConfCard>(schema.value(), "Card", cards + "]") ||
      !Load<game::ConfCardAddStar>(schema.value(), "CardAddStar", stars + "]"))
    return false;
  game::CardModule::Cards records;
  for (const Drawn& drawn : g_cards) {
    auto base = std::make_shared<pb::DCardBaseInfo>();
    base->setCardSn(drawn.sn);
    base->setCardStarLv(drawn.star);
    auto record = std::make_shared<pb::DCardInfo>();
    record->setDBaseInfo(base);
    record->setCardCombat(drawn.combat);
    // Level 0 adds no passive entry at all, which is the case KeyOf puts last in the passive
    // order.
    if (drawn.passiveLv > 0) {
      auto passive = std::make_shared<pb::DCardPassiveInfo>();
      passive->setPassiveLv(drawn.passiveLv);
      record->dCardPassiveInfo().push_back(passive);
    }
    records.push_back(record);
  }
  game::CardModule::Instance().UpdateMyCard(records);
  return true;
}

void MyCardDatas(benchmark::State& state, int order) {
  for (auto _ : state) {
    const auto datas = game::CardModule::Instance().MyCardDatas(true, order);
    benchmark::DoNotOptimize(datas.data());
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

// The order's keys as one tuple, larger-first keys negated, compared lexicographically.
using Key = std::tuple<int, int, int, int, int, int>;

// Negation turns larger-first into the tuple's ascending order: combat 2000 and 1900 become -2000
// and -1900, so 2000 comes first. Race is left positive and sorts smallest first. The sn is
// unique, so no two cards tie, and the zeros only fill the tuple up to six.
Key KeyOf(const Drawn& c, int order) {
  switch (order) {
    case 0:
      return {-c.combat, -c.quality, c.race, -c.star, -c.sn, 0};
    case 1:
      // The first key is 0 for a card with a passive and 1 without. Level 3 starts {0, -3} and
      // comes before level 1 with {0, -1}; a card without one starts {1, 0} and follows them.
      return {c.passiveLv == 0, -c.passiveLv, -c.star, -c.quality, c.race, -c.sn};
    case 2:
      return {-c.star, -c.quality, c.race, -c.sn, 0, 0};
    default:
      return {-c.quality, -c.combat, c.race, -c.star, -c.sn, 0};
  }
}

void Tuples(benchmark::State& state, int order) {
  // The keys are built outside the timed loop, so the reference pays for sorting and copying but
  // not for gathering keys, which MyCardDatas does in each pass.
  std::vector<std::pair<Key, int>> keys;
  for (int i = 0; i < kCards; ++i) keys.emplace_back(KeyOf(g_cards[i], order), i);
  for (auto _ : state) {
    // Sorting works on a fresh copy; sorting in place would hand the later passes data already in
    // order.
    auto sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

}  // namespace

int main(int argc, char** argv) {
  // The cases need the tables and cards, so a failed setup ends the program before anything is
  // registered.
  if (!Setup()) {
    std::cerr << "card_orders: the tables could not be written\n";
    return 1;
  }
  for (int order = 0; order < 4; ++order) {
    // The reporter looks results up by these same names, so a changed prefix here has to be
    // changed there too.
    const std::string name = kOrderNames[order];
    benchmark::RegisterBenchmark(("Orders/MyCardDatas/" + name).c_str(), MyCardDatas, order);
    benchmark::RegisterBenchmark(("Orders/tuples/" + name).c_str(), Tuples, order);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\n";
    for (const char* name : kOrderNames) {
      const auto ours = seconds.find(std::string("Orders/MyCardDatas/") + name);
      const auto reference = seconds.find(std::string("Orders/tuples/") + name);
      // A ratio needs both sides: when a filter leaves one out, that order's line is skipped.
      if (ours != seconds.end() && reference != seconds.end() && reference->second > 0)
        out << "ratio MyCardDatas/tuples, " << name << " order, " << kCards
            << " cards: " << ours->second / reference->second << "\n";
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
