// What the player can place in the home: a furniture piece or a house. An item loads its model into the
// Home pool, lays it on its plane from its stored five-number position and marks its footprint, answers
// touches (in edit mode a tap starts editing, a drag moves the edited position over the planes), shows
// whether the edited position is free (footprint material, a red tint, event 93) and sends its placing or
// moving request on apply; the home module applies the server's reply.
//
//   laying (RevertTransform)  on its plane when that exists, fits the kind and the cells are free; else on a
//                             random footprint of the nearest legal plane, unmarked, and for an own item one
//                             move request per load, only for a draw that fits
//   RecalcTempPos             cells under a point (with validPos, the first free footprint nearby); the
//                             item's own stored footprint is ignored on its own plane
//   Rotate(a)                 the edited angle + a (mod 360), re-laid where the model stands, not searched
//   StartEdit                 a placed model rises 0.1 off its plane over 0.1 s (quadratic ease-in); a
//                             drag or turn meanwhile lays it risen at once
//   model arriving after DeInit: unloaded at once; without a model laying, dragging and turning do nothing
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/camera.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/home/core/placed_item.h"
#include "game/home/placement/furniture_config.h"
#include "game/home/placement/item_grid.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class PlaneConfig;
class TouchObj;

namespace Home {

class EditableItem : public PlacedItem, public std::enable_shared_from_this<EditableItem> {
 public:
  static constexpr int GRID_POS_LENGTH = 5;
  static constexpr float m_riseDistInEdit = 0.1f;
  static constexpr float kRiseSeconds = 0.1f;
  using GridPos = std::array<std::int32_t, GRID_POS_LENGTH>;

  EditableItem() = default;
  EditableItem(const EditableItem&) = delete;
  EditableItem& operator=(const EditableItem&) = delete;
  ~EditableItem() override;

  static bool IsOutdoorByList(const std::vector<std::int32_t>& posList) {
    return !posList.empty() && posList[0] == 1;
  }

  void DeInit() override;
  void ClearGridUsed() override;
  void RefreshTransform() override;
  void RevertTransform(bool forceValid);
  void CancelEdit();
  void StartEdit();
  void RecalcTempPos(PlaneConfig* plane, engine::Vector3 position, bool validPos);
  void Rotate(int angle);
  // One drag step along that ray (the main camera's through the finger, in the running client).
  void DragAlong(const engine::Ray& ray);
  void ShowGrid(bool show);
  void HideModel(bool hide);
  void EnableClick(bool enable);

  bool IsEditing() const { return m_isEditing; }
  void setIsEditing(bool editing);
  bool IsGridValid() const { return m_isGridValid; }
  void setIsGridValid(bool valid);
  bool IsSelf() const { return m_isSelf; }
  bool IsTempFurniture() const { return m_isTempFurniture; }
  void SetTemporary(bool temporary) override { m_isTempFurniture = temporary; }
  int TempPlaneIndex() const { return m_tempPos[1]; }
  void setTempPlaneIndex(int index) { m_tempPos[1] = index; }
  int TempRotationAngle() const { return m_tempPos[4]; }
  const GridPos& tempPos() const { return m_tempPos; }
  engine::Vector3 TempPos() const { return m_tempWorldPos; }
  void setTempPos(engine::Vector3 position) { m_tempWorldPos = position; }
  bool IsFittedOnWall() const;

  engine::GameObject* model() const { return m_model.Get(); }
  FurnitureConfig* furnitureConfig() const { return m_furnitureConfig.Get(); }
  const ItemGrid& grid() const { return m_grid; }
  // The footprint's cells at that angle: the model's, swapped at 90 and 270.
  std::pair<int, int> Footprint(int angle) const;

  virtual bool IsOutdoor() const { return false; }
  int PlaneIndex() const { return StoredAt(1); }
  int PosX() const { return StoredAt(2); }
  int PosZ() const { return StoredAt(3); }
  int RotationAngle() const { return StoredAt(4); }
  virtual std::int32_t PlaceType() const { return 2; }
  virtual void OnClick();
  virtual void ApplyEdit() { setIsEditing(false); }
  virtual std::string Name() const { return {}; }
  virtual std::string ID() const { return {}; }

 protected:
  // The stored position (a record's or the home info's list); none or shorter than five reads as zeros.
  virtual const std::vector<std::int32_t>* StoredPos() const = 0;
  virtual void InitTempPos() {}
  virtual void SendMoveMsg() {}
  virtual void OnAssetLoaded(engine::GameObject* model);
  virtual void OnAssetUnloaded();

  void MarkInit(bool isSelf) {
    m_init = true;
    m_isSelf = isSelf;
    m_moveSent = false;
  }
  bool IsInit() const { return m_init; }
  void LoadAsset(const std::string& assetName);
  void SetPosition(engine::Vector3 position, PlaneConfig* plane);
  GridPos& editedPos() { return m_tempPos; }

 private:
  int StoredAt(std::size_t index) const;
  void RegeneratePosition(PlaneConfig* plane);
  void OnBeginDrag();
  void OnEndDrag();
  void Tint(bool invalid);
  void ClearMaterials();
  void Rise();
  void StopRise();

  bool m_init = false;
  bool m_isSelf = false;
  bool m_isTempFurniture = false;
  bool m_isEditing = false;
  bool m_isGridValid = false;
  // One move request per load for a re-drawn stored position.
  bool m_moveSent = false;
  GridPos m_tempPos{};
  engine::Vector3 m_tempWorldPos{0, 0, 0};
  engine::WeakRef<engine::GameObject> m_model;
  engine::WeakRef<FurnitureConfig> m_furnitureConfig;
  engine::WeakRef<TouchObj> m_touch;
  ItemGrid m_grid;
  std::vector<std::shared_ptr<engine::Material>> m_materials;
  // Moved on by each load and unload, so that a late arrival of an earlier load is dropped.
  std::uint64_t m_loadNumber = 0;
  int m_riseTween = 0;  // the edited model's rise off its plane, while it runs
};

}  // namespace Home
}  // namespace game
