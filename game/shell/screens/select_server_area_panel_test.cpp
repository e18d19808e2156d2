/*
 * Drives the area selection through its real widgets: the fixture opens the panel with a list and
 * a selected area, clicks OK and collects the names that arrive with Start_SelectArea. The tests
 * cover the initial toggle, the exclusion between rows, reopening with a shorter list and the
 * fallback to the given area. Names gather in one vector across several openings within a test, so
 * the expectations list them in order of the clicks.
 */
#include "game/shell/screens/select_server_area_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/select_area_item.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

retAread Area(std::int32_t id, std::string name) {
  retAread area;
  area.areaId = id;
  area.name = std::move(name);
  area.isOpen = 1;
  return area;
}

class SelectServerAreaTest : public testing::ScreensTest {
 protected:
  // Listening starts before any panel opens, so no announcement can be missed.
  SelectServerAreaTest() {
    listening = Messenger::AddListener(
        GameEvent::Start_SelectArea,
        MessengerCallback<retAread>::Bind(this, [this](retAread area) { chosen.push_back(area.name); }));
  }

  void OpenWith(retGetArea list, retAread selected) {
    OpenAndShow("SelectServerAreaPanel", std::make_pair(std::move(list), std::move(selected)));
  }
  // Collects the rows of the current showing. Fetch them again after reopening the panel, as the
  // list may then hold different rows.
  std::vector<SelectAreaItem*> Rows() {
    std::vector<SelectAreaItem*> rows;
    Shown<SelectServerAreaPanel>()->lstAllAreas->Foreach<SelectAreaItem>(
        [&rows](SelectAreaItem* row) { rows.push_back(row); });
    return rows;
  }
  void Ok() { EXPECT_TRUE(engine::ui::UiInput::Click(Shown<SelectServerAreaPanel>()->btnOK->gameObject())); }

  retGetArea areas{0, {Area(1, "North"), Area(2, "South"), Area(3, "East")}};
  std::vector<std::string> chosen;
  // Declared after the vector its callback writes to, so it is destroyed first and no late message
  // can reach a dead vector.
  engine::ScopedConnection listening;
};

TEST_F(SelectServerAreaTest, ShowsTheAreasWithTheSelectedOneOnAndAnnouncesTheChoice) {
  OpenWith(areas, Area(2, "South"));
  std::vector<SelectAreaItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->txtName->text(), "North");
  EXPECT_EQ(rows[2]->txtName->text(), "East");
  EXPECT_FALSE(rows[0]->tglItem->isOn());
  EXPECT_TRUE(rows[1]->tglItem->isOn());

  // The exclusion comes from the toggle group on the list object, which each row joins in
  // UpdateData; without that group row 1 would stay on.
  rows[2]->tglItem->setIsOn(true);  // the rows exclude each other
  EXPECT_FALSE(rows[1]->tglItem->isOn());
  Ok();
  // The close is given two frames to finish before the panel is expected to be gone.
  Frames(2);
  EXPECT_THAT(chosen, ElementsAre("East"));
  EXPECT_FALSE(Opened("SelectServerAreaPanel"));

  // Opened again with fewer areas: the rows of the last showing do not linger.
  OpenWith(retGetArea{0, {Area(3, "East")}}, Area(3, "East"));
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(Rows()[0]->tglItem->isOn());
}

TEST_F(SelectServerAreaTest, WithNoRowOnOrNoAreaListTheGivenAreaIsAnnouncedAgain) {
  // Id 9 matches none of the ids 1 to 3, so no toggle goes on and OK falls back to the area passed
  // in.
  OpenWith(areas, Area(9, "Gone"));
  for (SelectAreaItem* row : Rows()) EXPECT_FALSE(row->tglItem->isOn());
  Ok();
  Frames(2);

  // The area list's request failed: no rows, and the screen still answers.
  OpenWith(retGetArea{}, Area(2, "South"));
  EXPECT_THAT(Rows(), IsEmpty());
  Ok();
  Frames(2);
  // One name per opening: "Gone" from the unmatched id, then "South" from the empty list, though
  // neither was ever a switched-on row.
  EXPECT_THAT(chosen, ElementsAre("Gone", "South"));
  EXPECT_FALSE(Opened("SelectServerAreaPanel"));
}

}  // namespace
}  // namespace game
