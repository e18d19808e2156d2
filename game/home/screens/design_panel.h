// The design screen: the home in edit mode for as long as it is open, and the player's placeable furniture.
//
//   shown        edit mode on and the desktop layers hidden; the list view hidden; the fruit list built;
//                the scene toggles set; the next showing of the view selects decorations, all subtypes
//   hidden       edit mode off, the desktop layers back
//   show view    the view; the first time in this opening the decoration tab and subtype 0 again, lists at
//                the top;  hide view  the view hidden, every new flag cleared
//   decorations  one row per own record not of type 2, of the subtype (0: any), in a suite, Yellow or better
//   fruit        num rows per own type 2 record
//   order        new (not placed and flagged) first, then not placed, then ConfHomeFurniture.order
//   events       91 and 92 rebuild both lists while shown; 94 hides the view and clears the new flags
//   a row        its icon, placed and new markers, a fruit's produce and countdown; a tap opens the tips
//                screen with the record to place it
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DHomeFurniture;
}

namespace game {

class RedPoint;

namespace Home {

class DesignItem final : public engine::Cloneable<DesignItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<pb::DHomeFurniture> dHomeFurniture;
    bool isPlaced = false;
  };

  // The tutorial's design guide points at the first row of a list.
  static constexpr std::int32_t kDesignGuideSn = 6;

  DesignItem() = default;
  DesignItem(const DesignItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::GameObject* goPlaced = nullptr;
  engine::GameObject* goNew = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goReadyBg = nullptr;
  engine::GameObject* goReady = nullptr;
  engine::GameObject* goTime = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::ui::Image* imgProduce = nullptr;
  engine::ui::Text* txtNum = nullptr;

  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }
  void Tick();

 private:
  void Bind();
  void RefreshTime();

  bool m_bound = false;
  bool m_needUpdateTime = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

class DesignPanel final : public engine::Cloneable<DesignPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.DesignPanel";

  engine::ui::Button* btnShowView = nullptr;
  engine::ui::Button* btnHideView = nullptr;
  engine::GameObject* goView = nullptr;
  engine::ui::Toggle* tglIndoor = nullptr;
  engine::ui::Toggle* tglOutdoor = nullptr;
  engine::ui::Toggle* tglDecorate = nullptr;
  engine::ui::Toggle* tglFruit = nullptr;
  engine::GameObject* goDecorate = nullptr;
  engine::GameObject* goFruit = nullptr;
  engine::ui::ScrollRect* scrDecorate = nullptr;
  engine::ui::ScrollRect* scrFruit = nullptr;
  std::vector<engine::ui::Toggle*> tglSubtypes;
  UIList* lstDecorate = nullptr;
  UIList* lstFruit = nullptr;
  RedPoint* rpDesign = nullptr;
  RedPoint* rpDecorate = nullptr;
  RedPoint* rpFruit = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class DesignCtrl final : public BaseCtrl {
 public:
  static constexpr int kSubtypeToggles = 8;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void Update() override;

  void ShowView();
  void HideView();
  void OnTabChange(bool on);
  void OnSubtypeChange(bool on);
  void OnSceneToggle(bool outdoor, bool on);

  // The rows the lists show, in their order (subtype 0: all).
  static std::vector<DesignItem::ItemData> DecorationRows(int subtype);
  static std::vector<DesignItem::ItemData> FruitRows();

 private:
  void Rebuild();
  void BuildDecorations();
  void BuildFruit();
  int SelectedSubtype() const;

  DesignPanel* m_panel = nullptr;
  bool m_resetSelectToggle = false;
  bool m_ignoreIndoorChange = false;
};

void RegisterDesignScreens();

}  // namespace Home
}  // namespace game
