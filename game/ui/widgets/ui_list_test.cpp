/*
 * Fills UIList and SelectList with real game objects and checks which child shows which entry, and
 * which rows are kept, hidden or destroyed. The fixture creates a parent with its children first,
 * then adds the list and turns the children into rows, because the preparation walks the children
 * that exist at that moment. The test rows write their updates and removals to one shared log, so
 * a test can compare the order of calls as well as the final state. Clicks are raised by hand, on
 * the row's event or the item's handler.
 */
#include "game/ui/widgets/ui_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/testing/game_test.h"
#include "game/ui/widgets/select_list.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// A row that logs what it is given.
class NameRow : public engine::Cloneable<NameRow, UIListItem> {
 public:
  // Static, so cloned rows write to the same log as the row they came from; it also outlives a
  // test and has to be cleared.
  inline static std::vector<std::string> log;
  void UpdateData(const std::any& data) override {
    // any_cast needs the exact type: an entry holding anything but a std::string throws
    // std::bad_any_cast.
    log.push_back(gameObject()->name() + "=" + std::any_cast<std::string>(data) + "@" + std::to_string(idx));
  }
  void OnRemove() override { log.push_back(gameObject()->name() + " removed"); }
};

std::vector<std::any> Names(std::initializer_list<const char*> names) {
  std::vector<std::any> entries;
  // The explicit std::string matters, since emplacing the bare pointer would store a const char*
  // that NameRow cannot cast.
  for (const char* name : names) entries.emplace_back(std::string(name));
  return entries;
}

class UIListTest : public testing::GameTest {
 protected:
  // A list whose children are `rows` copies of a template named Item.
  UIList* NewList(int rows) {
    engine::GameObject* parent = engine::GameObject::Create("List");
    for (int i = 0; i < rows; ++i) engine::GameObject::Create("Item", parent->transform());
    auto* list = parent->AddComponent<UIList>();
    list->InitTemplete<NameRow>();
    NameRow::log.clear();
    return list;
  }
  ~UIListTest() override { NameRow::log.clear(); }
};

TEST_F(UIListTest, FillsFromTheTemplateReusesRowsAndOnlyHidesTheRest) {
  UIList* list = NewList(1);
  list->UpdateData(Names({"a", "b", "c"}));
  EXPECT_THAT(NameRow::log, ElementsAre("Item0=a@0", "Item1=b@1", "Item2=c@2"));
  EXPECT_EQ(list->Count(), 3);
  NameRow::log.clear();
  // Item0 is reused for x; the two rows behind it are told of their removal but stay as children.
  list->UpdateData(Names({"x"}));
  EXPECT_THAT(NameRow::log, ElementsAre("Item0=x@0", "Item1 removed", "Item2 removed"));
  EXPECT_EQ(list->m_root()->childCount(), 3);
  list->UpdateData(nullptr);
  EXPECT_EQ(list->Count(), 1);
  // The type is spelled out because a bare {} would select the pointer overload as null, which
  // changes nothing instead of hiding every row.
  list->UpdateData(std::vector<std::any>{});
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(UIListTest, ThreeOfFiveThenFiveAgainWithoutCloning) {
  UIList* list = NewList(5);
  list->UpdateData(Names({"a", "b", "c"}));
  EXPECT_EQ(list->Count(), 3);
  // Entries d and e go into the two hidden rows, so the child count stays at 5.
  list->UpdateData(Names({"a", "b", "c", "d", "e"}));
  EXPECT_EQ(list->m_root()->childCount(), 5);
  EXPECT_EQ(list->Count(), 5);
}

TEST_F(UIListTest, ClearKeepsOrDestroysRowsByPosition) {
  UIList* list = NewList(5);
  list->Clear(2);
  // Lets a frame pass so that the rows destroyed at positions 2, 3 and 4 have left the parent
  // before the children are counted.
  RunFrames(1);
  EXPECT_EQ(list->m_root()->childCount(), 2);
  EXPECT_EQ(list->Count(), 0);
  list->Clear(-1);
  RunFrames(1);
  EXPECT_EQ(list->m_root()->childCount(), 2);
}

TEST_F(UIListTest, GetItemCountsActiveRowsAndGetChildEveryRow) {
  UIList* list = NewList(3);
  list->m_root()->GetChild(0)->gameObject()->SetActive(false);
  // With row 0 hidden, active index 1 is the row at position 2.
  EXPECT_EQ(list->GetItem(1), list->GetChild<UIListItem>(2));
  EXPECT_EQ(list->GetChild<UIListItem>(1)->gameObject()->name(), "Item1");
  EXPECT_EQ(list->GetChild<UIListItem>(3), nullptr);
  EXPECT_EQ(list->GetChild<UIListItem>(-1), nullptr);
  // Add fills the first hidden row, and the row's index is its position.
  engine::GameObject* added = list->Add(std::string("z"));
  EXPECT_EQ(added->name(), "Item0");
  EXPECT_EQ(added->GetComponent<UIListItem>()->idx, 0);
}

TEST_F(UIListTest, ASecondInitialisationForwardsEachClickOnce) {
  UIList* list = NewList(2);
  list->InitTemplete<NameRow>();
  std::vector<int> clicked;
  list->onItemClick = [&](UIListItem* row) { clicked.push_back(row->idx); };
  // Two initialisations with two forwarders would log 1 twice.
  list->GetItem(1)->onClick(list->GetItem(1));
  EXPECT_THAT(clicked, ElementsAre(1));
  UIListItem* stranger = engine::GameObject::Create("Elsewhere")->AddComponent<NameRow>();
  EXPECT_FALSE(list->Contains(stranger));
  list->RemoveItem(stranger);
  EXPECT_EQ(list->Count(), 2);
}

TEST_F(UIListTest, SelectListUnfoldsOnAClickAndFoldsOnTheChosenEntry) {
  engine::GameObject* parent = engine::GameObject::Create("Sort");
  std::vector<SelectListItem*> items;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* entry = engine::GameObject::Create("Entry" + std::to_string(i), parent->transform());
    auto* item = entry->AddComponent<SelectListItem>();
    item->goHadChoose = engine::GameObject::Create("on", entry->transform());
    item->goUnchoose = engine::GameObject::Create("off", entry->transform());
    items.push_back(item);
  }
  auto* list = parent->AddComponent<SelectList>();
  int changes = 0;
  list->onSelectChange = [&] { ++changes; };
  const auto shown = [&] {
    std::vector<bool> visible;
    for (SelectListItem* item : items) visible.push_back(item->gameObject()->activeSelf());
    return visible;
  };
  EXPECT_THAT(shown(), ElementsAre(true, false, false));
  items[0]->OnItemClick();
  EXPECT_THAT(shown(), ElementsAre(true, true, true));
  EXPECT_TRUE(items[0]->goHadChoose->activeSelf());
  items[2]->OnItemClick();
  EXPECT_THAT(shown(), ElementsAre(false, false, true));
  EXPECT_EQ(list->SelectIdx(), 2);
  // The click that only unfolds the list counts as a change too; the SetSelectIdx calls below add
  // none.
  EXPECT_EQ(changes, 2);
  list->SetSelectIdx(3);  // no such entry: only stored
  EXPECT_THAT(shown(), ElementsAre(false, false, true));
  list->SetSelectIdx(1);
  EXPECT_THAT(shown(), ElementsAre(false, true, false));
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace game
