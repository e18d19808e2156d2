// The clothing rows: one piece wherever pieces are listed (the wardrobe, the popups, the level-up screen, the
// union's loot), and one suit with its pieces. Template kinds "clothingitem" (attributes `simple` for the
// item-style background, `noclick` for a row that takes no click) and "clothingsuititem".
//
//   ClothingItem      a boxed sn (std::int32_t; sn 0 only recorded): the name and icon of the player's
//                     character's sub-row, the background "item_quality0" (simple) or "Fashion_bg" + quality;
//                     owned: white, star, "level/(top level + 1)", full at the top star or the last level
//                     of the last star; not owned: tinted pure blue. Marks: worn, new, full (growing pieces),
//                     level and star group (growing pieces), the dot (not new, can grow)
//   btnItem           (only with canClick) a growing piece opens FashionUpgeradPanel when owned; one that
//                     does not grow opens ClothesTipsPanel
//   btnEquip          an owned piece (only a worn one without canClick): CSClothingUse {sn, not worn}
//   SCClothingUse     heard by each row while it exists: a non-zero sysMsg is shown as its tip
//   ClothingSuitItem  a ClothingSuit: the suit's name from its first piece, a clothing row per sn
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfClothing;

// A suit row's datum: the suit number and its pieces' sns.
using ClothingSuit = std::pair<std::int32_t, std::vector<std::int32_t>>;

class ClothingItem final : public engine::Cloneable<ClothingItem, UIListItem> {
 public:
  static constexpr const char* kKind = "clothingitem";

  ClothingItem() = default;
  // A clone keeps the template's flags and finds its own widgets.
  ClothingItem(const ClothingItem& other)
      : Cloneable(other), isSimple(other.isSimple), canClick(other.canClick) {}

  engine::GameObject* goIsNew = nullptr;
  engine::GameObject* goIsMax = nullptr;
  engine::GameObject* goNotUse = nullptr;  // the worn mark
  engine::GameObject* goAllInfo = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Button* btnEquip = nullptr;
  engine::GameObject* goStar = nullptr;
  engine::ui::Text* txtStar = nullptr;
  engine::ui::Text* txtLv = nullptr;
  engine::GameObject* goTips = nullptr;
  engine::GameObject* goInfo = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgBG = nullptr;
  engine::ui::Text* txtName = nullptr;

  bool isSimple = false;
  bool canClick = true;

  // Takes a std::int32_t sn; anything else shows nothing.
  void UpdateData(const std::any& data) override;
  void Show(std::int32_t sn);
  void RegisterEvent() override;
  void OnItemClick();
  // The wear or take-off request.
  void OnEquipClick();

  std::int32_t ClothingSn() const { return m_clothingSn; }

  static void RegisterTemplateKinds();

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_itemClick;
  engine::ScopedConnection m_equipClick;
  std::int32_t m_clothingSn = 0;
};

class ClothingSuitItem final : public engine::Cloneable<ClothingSuitItem, UIListItem> {
 public:
  static constexpr const char* kKind = "clothingsuititem";

  ClothingSuitItem() = default;
  ClothingSuitItem(const ClothingSuitItem& other) : Cloneable(other) {}

  engine::ui::Text* txtSuitName = nullptr;
  UIList* lstAllClothings = nullptr;

  // Takes a ClothingSuit.
  void UpdateData(const std::any& data) override;

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
};

namespace clothing {

// The text of the piece's star row at `index` followed by `suffix`, in the row's colour (an HTML colour text;
// one that does not read leaves the colour as it is); empty without the row.
void ShowStarText(engine::ui::Text* text, const ConfClothing& row, std::int32_t index,
                  const std::string& suffix = {});
// Tells the server the piece was seen (CSClothingSetNew {[sn]}).
void SendSeen(std::int32_t sn);

}  // namespace clothing
}  // namespace game
