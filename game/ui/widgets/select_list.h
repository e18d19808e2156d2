// A small drop-down of fixed children: folded it shows the chosen entry only; a click unfolds every entry,
// a click on an entry chooses it and folds the list. Its listeners read SelectIdx.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/callback.h"
#include "engine/component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class SelectListItem : public engine::Cloneable<SelectListItem> {
 public:
  SelectListItem() = default;
  SelectListItem(const SelectListItem& other)
      : Cloneable(other),
        goUnchoose(other.goUnchoose),
        goHadChoose(other.goHadChoose),
        btnItem(other.btnItem) {}

  engine::GameObject* goUnchoose = nullptr;
  engine::GameObject* goHadChoose = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::Event<SelectListItem*> onClick;

  void OnItemClick() { onClick(this); }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  engine::ScopedConnection m_buttonClick;
};

class SelectList : public engine::Cloneable<SelectList> {
 public:
  SelectList() = default;
  SelectList(const SelectList& other) : Cloneable(other) {}

  std::function<void()> onSelectChange;

  std::int32_t SelectIdx() const { return m_selectIdx; }
  // A valid position folds the list on that entry without telling onSelectChange; another value is only
  // stored.
  void SetSelectIdx(std::int32_t index);
  bool isShowAll() const { return m_isShowAll; }

  void OnItemClick(SelectListItem* item) { OnItemSelectChange(item, true); }
  void OnItemSelectChange(SelectListItem* selectedItem, bool invokeEvent);

 protected:
  void Awake() override;

 private:
  bool m_isShowAll = false;
  std::int32_t m_selectIdx = 0;
};

}  // namespace game
