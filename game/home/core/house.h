// One of the two houses of the shared outdoor scene: its home level's model (a stand-in house for a partner
// without a home), the stored position held by reference in the home info (so a side swap moves it), the
// door's scene item, and the upgrade effect when the level rises.
//
//   no stored position   InitPos: a ray down from the default anchor onto a "HomePlane" plane gives all
//                        five numbers; without a plane the list stays empty and the error is logged
//   model loaded         the door's scene item retyped for its owner and added; the owner's name
//                        ("Code_Home_10": the player's, the partner's for the other house, else empty) on
//                        the model's name text (an authored one, else the node "OwnerName")
//   Upgrade(sn)          the level's row; with the act "homeUpgradeAct" the model goes, the act plays where
//                        it stood and the new model comes after "homeUpgradeTime" s (the home counts down)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/home/core/editable_item.h"
#include "game/scene/interactive/scene_item.h"

namespace game {

class ConfHomeLevel;

namespace Home {

class House final : public EditableItem {
 public:
  static constexpr const char* kNoPlaneError = "默认房子位置没有摆放平面";
  // The footprint of a house model that brings none of its own.
  static constexpr int kDefaultCells = 12;
  // The name text of a house model that brings no config of its own.
  static constexpr const char* kOwnerNameNode = "OwnerName";

  // posList lives in the home info, which the caller keeps alive while the house stands.
  void Init(std::int32_t sn, bool isSelf, std::vector<std::int32_t>* posList);
  void RefreshTransform() override;
  void ApplyEdit() override;
  void OnClick() override;
  std::string Name() const override;
  std::string ID() const override { return {}; }

  void Upgrade(std::int32_t sn);
  void Upgrade();
  // Counts the pending upgrade down; true when it finished this frame.
  bool Update(float deltaTime);
  float upgradeTime() const { return m_upgradeTime; }
  engine::Transform* GetDoorTrans() const;
  SceneItem* sceneItem() const { return m_sceneItem.Get(); }
  // Whose house it is: the player's name, or the partner's for the other house (empty without one).
  std::string OwnerName() const;

 protected:
  const std::vector<std::int32_t>* StoredPos() const override { return m_posList; }
  void InitTempPos() override;
  void SendMoveMsg() override;
  void OnAssetLoaded(engine::GameObject* model) override;
  void OnAssetUnloaded() override;

 private:
  void InitPos();
  void ShowOwnerName();

  std::shared_ptr<const ConfHomeLevel> m_cfgHome;
  std::vector<std::int32_t>* m_posList = nullptr;
  float m_upgradeTime = 0;
  engine::WeakRef<SceneItem> m_sceneItem;
};

}  // namespace Home
}  // namespace game
