// A furniture piece standing in a home scene (or being placed from storage, IsTempFurniture): its record's
// position, its ConfHomeFurniture row and model; a fruit piece (type 2) grows through the row's phases, each
// with its model, and is harvested once ripe.
//
//   ApplyEdit   a piece already placed somewhere (not temporary, or a stored position brought from the
//               other scene): CSHomeFurnitureMove; from storage: CSHomeFurnitureUse by id for a suite
//               piece, else by sn and quality; the five edited numbers either way
//   Update      each frame: the phases whose plantTime + phaseTime s the server time has reached; on a
//               change the last reached phase's model
//   OnInteractive  CSHomeFurnitureHarvest for a ripe fruit piece, nothing otherwise
//   model loaded   an own fruit piece takes a bubble (ProceedsFurnitureInfo) from the overlay, hidden in
//                  edit mode; it goes back when the model goes
#pragma once

#include <memory>
#include <string>

#include "engine/object.h"
#include "game/home/core/editable_item.h"

namespace pb {
class DHomeFurniture;
}

namespace game {

class ConfHomeFurniture;

namespace Home {

class ProceedsFurnitureInfo;

class Furniture final : public EditableItem {
 public:
  void Init(std::shared_ptr<pb::DHomeFurniture> record, bool isSelf);
  void SetRecord(std::shared_ptr<pb::DHomeFurniture> record) override {
    m_dHomeFurniture = std::move(record);
  }
  const std::shared_ptr<pb::DHomeFurniture>& dHomeFurniture() const { return m_dHomeFurniture; }
  const std::shared_ptr<const ConfHomeFurniture>& CfgFurniture() const { return m_cfgFurniture; }

  bool IsOutdoor() const override;
  std::int32_t PlaceType() const override;
  void ApplyEdit() override;
  std::string Name() const override;
  std::string ID() const override;

  void Update(float deltaTime);
  bool IsFruit() const;
  bool CanHarvest() const;
  void OnInteractive();
  int currPhase() const { return m_currPhase; }
  // The model asked for last (the row's model, then a phase's).
  const std::string& modelAsset() const { return m_modelAsset; }
  void ShowProceedsFurnitureInfo(bool show);
  ProceedsFurnitureInfo* proceedsFurnitureInfo() const;

 protected:
  const std::vector<std::int32_t>* StoredPos() const override;
  void InitTempPos() override;
  void SendMoveMsg() override;
  void OnAssetLoaded(engine::GameObject* model) override;
  void OnAssetUnloaded() override;

 private:
  void Load(const std::string& assetName);

  std::shared_ptr<pb::DHomeFurniture> m_dHomeFurniture;
  std::shared_ptr<const ConfHomeFurniture> m_cfgFurniture;
  int m_currPhase = 0;
  std::string m_modelAsset;
  engine::WeakRef<ProceedsFurnitureInfo> m_proceedsFurnitureInfo;
};

}  // namespace Home
}  // namespace game
