// The wardrobe: the clothing tab of the role panel, as a component of its own (template kind
// "clothingwardrobe") that the panel places and refreshes. Its widgets are the children of its object:
//
//   bodyClothingParts   one clothing row per body part, child i for part i; its btnItem (and btnEquip) wear
//                       or take off (rows of kind "clothingitem noclick": only a worn piece is taken off)
//   txtClothingAddAttr  the total clothing bonus
//   tglSuit, tglFashion the suit toggle (tglFashion is always hidden)
//   tglClothingParts    five toggles selecting part 1, 4, 6, 7, 8; part 8 also lists parts 0, 2, 3 and 5
//   goSuit              with lstAllSuits (clothingsuititem rows), shown while the suit toggle is on
//   goClothing          with lstAllClothing (clothingitem rows), shown otherwise
//
// Refresh (the role panel's on Fashion_InfoChange and at each showing of the own role; switching a toggle on
// runs it too, then also choosing goSuit or goClothing): the worn pieces on their slots, the bonus, the
// selected part's pieces by sn, and every suit met among the held pieces, in the order first met.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace game {

class ClothingItem;
class UIList;

class ClothingWardrobe final : public engine::Cloneable<ClothingWardrobe> {
 public:
  static constexpr const char* kKind = "clothingwardrobe";
  // The part each toggle of tglClothingParts selects, by position.
  static constexpr std::int32_t kToggleParts[] = {1, 4, 6, 7, 8};
  // The part whose toggle also lists the pieces of kPartsUnderAll.
  static constexpr std::int32_t kAllPart = 8;
  static constexpr std::int32_t kPartsUnderAll[] = {0, 2, 3, 5};

  ClothingWardrobe() = default;
  ClothingWardrobe(const ClothingWardrobe& other) : Cloneable(other) {}

  std::vector<ClothingItem*> bodyClothingParts;
  engine::ui::Text* txtClothingAddAttr = nullptr;
  engine::ui::Toggle* tglSuit = nullptr;
  engine::ui::Toggle* tglFashion = nullptr;
  std::vector<engine::ui::Toggle*> tglClothingParts;
  engine::GameObject* goSuit = nullptr;
  engine::GameObject* goClothing = nullptr;
  UIList* lstAllSuits = nullptr;
  UIList* lstAllClothing = nullptr;

  void Refresh() { Refresh(false); }
  // The suit toggle switched off and on, so that the suits show even when it was on.
  void ShowSuits();

  // The part of the first switched-on part toggle, or none.
  std::optional<std::int32_t> SelectedPart() const;
  // Whether a piece of that part is listed while `selected` is chosen.
  static bool Lists(std::int32_t selected, std::int32_t part);

  static void RegisterTemplateKind();

 protected:
  void Awake() override { Bind(); }

 private:
  void Bind();
  void Refresh(bool fromToggle);

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_connections;
};

}  // namespace game
