// The small clothing popups, each showing one piece in a clothing row.
//
//   ClothesTipsPanel        a boxed sn (std::int32_t): the row; for sn 0 nothing more; an owned new piece
//                           sends CSClothingSetNew {[sn]}; the name and description of the player's
//                           character's sub-row
//   NewClothesPanel         a boxed sn: the row and "+" the piece's base bonus (opened when a piece is
//                           received)
//   ClothesStarUpShowPanel  the piece's record (std::shared_ptr<pb::DClothingInfo>) after a star was gained:
//                           "+" what the new level row adds over the previous star's top row, the new star's
//                           text in its colour, the row
#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class ClothingItem;

class ClothesTipsPanel final : public engine::Cloneable<ClothesTipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ClothesTipsPanel";

  ClothingItem* item = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;

 protected:
  void OnInit() override;
};

class ClothesTipsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  std::int32_t clothingSn() const { return m_clothingSn; }

 private:
  ClothesTipsPanel* m_panel = nullptr;
  std::int32_t m_clothingSn = 0;
};

class NewClothesPanel final : public engine::Cloneable<NewClothesPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NewClothesPanel";

  ClothingItem* item = nullptr;
  engine::ui::Text* propVal = nullptr;

 protected:
  void OnInit() override;
};

class NewClothesCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  NewClothesPanel* m_panel = nullptr;
  std::int32_t m_clothingSn = 0;
};

class ClothesStarUpShowPanel final : public engine::Cloneable<ClothesStarUpShowPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ClothesStarUpShowPanel";

  engine::ui::Text* txtAddAttr = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  ClothingItem* item = nullptr;

 protected:
  void OnInit() override;
};

class ClothesStarUpShowCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  ClothesStarUpShowPanel* m_panel = nullptr;
};

// Finds the view's clothing row named `name`, making the object one when it is not yet.
ClothingItem* ClothingRowOf(const BasePanel& panel, const char* name);

}  // namespace game
