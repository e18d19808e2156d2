// One star condition of a stage, a row of the fight and deploy screens' condition lists: the star ("imgStar")
// white while the condition holds and blue once it is broken, and the description ("txtDesc").
//
//   type  measured                                   broken when      evaluated
//   1     the fight's outcome                        not EndWin       on Battle_FightEnd
//   2     BattleModule.ElapseTime (seconds)          elapsed > par2   every frame, not on the deploy screen
//   3, 5  cards whose quality is par1                n >= / <= par2   once, when filled
//   4, 6  cards whose race is par1                   n >= / <= par2   once, when filled
//
// The cards counted are those of the fight's entry (both players), or, when the row is filled while the
// deploy screen is open, the own deploy group of its kind plus, for the home challenge, the activity
// partner's. Anything but a ConfStagesub2 fills nothing.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/value_types.h"
#include "game/config/conf_stage.h"
#include "game/ui/widgets/ui_list.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FightConditionItem final : public engine::Cloneable<FightConditionItem, UIListItem> {
 public:
  using Condition = ConfStage::ConfStagesub2;
  static constexpr engine::Color kHeld = engine::Color::white();
  static constexpr engine::Color kBroken{0.25f, 0.55f, 1.0f, 1.0f};

  FightConditionItem() = default;
  // A clone shows the same condition but hears no one and finds its own widgets.
  FightConditionItem(const FightConditionItem& other)
      : Cloneable(other), m_data(other.m_data), m_isSetup(other.m_isSetup) {}

  // The stage's conditions as a list's entries (none without a stage).
  static std::vector<std::any> Rows(const ConfStage* stage);

  void UpdateData(const std::any& data) override;
  void UnRegisterEvent() override;

  const std::optional<Condition>& Data() const { return m_data; }
  bool IsSetup() const { return m_isSetup; }

 protected:
  void Update() override;

 private:
  void OnFightEnd();
  void SetBroken(bool broken);
  // The cards of the condition's kind (quality or race) equal to conditionPar1.
  int CountCards(bool byQuality) const;

  engine::ui::Image* imgStar = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  std::optional<Condition> m_data;
  bool m_isSetup = false;
  engine::ScopedConnection m_fightEndListening;
};

}  // namespace game
