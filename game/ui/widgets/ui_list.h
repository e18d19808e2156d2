// Lists of rows under one parent: the parent's UIList fills its direct children from a data list, reusing
// inactive children before it clones the template (the first child unless set), and only hides rows beyond
// the data. Each row carries a UIListItem; row classes derive from engine::Cloneable<Row, UIListItem> so a
// cloned row keeps its class. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/shell/core/event_handler.h"

namespace game {

class UIListItem : public engine::Cloneable<UIListItem> {
 public:
  UIListItem() = default;
  // A clone shows the same entry but hears no one yet.
  UIListItem(const UIListItem& other) : Cloneable(other), idx(other.idx) {}

  std::int32_t idx = 0;
  engine::Event<UIListItem*> onClick;
  EventHandler& EHandler() { return m_eventHandler; }

  virtual void Init(const std::any& data) { (void)data; }
  virtual void UpdateData(const std::any& data) { (void)data; }
  virtual void RegisterEvent() {}
  virtual void UnRegisterEvent() { m_eventHandler.Clear(); }
  virtual void OnRemove() {}

 protected:
  void Awake() override { RegisterEvent(); }
  void OnDestroy() override { UnRegisterEvent(); }

 private:
  EventHandler m_eventHandler;
};

// A row that shows nothing.
class EmptyUIListItem final : public engine::Cloneable<EmptyUIListItem, UIListItem> {
 public:
  // The entries 0 to count - 1: a data list that gives count empty rows.
  static std::vector<std::any> GetEmptyList(int count);
};

class UIList : public engine::Cloneable<UIList> {
 public:
  UIList() = default;
  UIList(const UIList& other)
      : Cloneable(other), m_template(other.m_template), m_templateName(other.m_templateName) {}

  engine::Transform* m_template = nullptr;
  std::function<void(UIListItem*)> onItemClick;

  engine::Transform* m_root() const { return transform(); }
  const std::string& templateName() const { return m_templateName; }

  // Prepares every child (the template too) as a row of class T, numbered by position, initialised with data.
  template <class T>
  void InitTemplete(const std::any& data = {}) {
    engine::Transform* templ = Template();
    if (!templ) return;
    m_templateName = templ->gameObject()->name();
    const std::vector<engine::Transform*> children = m_root()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      engine::GameObject* child = children[i]->gameObject();
      child->setName(m_templateName + std::to_string(i));
      T* row = child->GetComponent<T>();
      if (!row) row = child->AddComponent<T>();
      row->idx = static_cast<std::int32_t>(i);
      Forward(*row);
      row->Init(data);
    }
  }

  // Shows the entries in the children from startIndex on (cloning when there are too few) and hides the
  // rows behind them; nothing changes without a list.
  void UpdateData(const std::vector<std::any>* list, int startIndex = 0);
  void UpdateData(const std::vector<std::any>& list, int startIndex = 0) { UpdateData(&list, startIndex); }
  // One more entry in the first inactive row, or a new one; returns the row's object.
  engine::GameObject* Add(const std::any& data);
  engine::Transform* AddChild();
  engine::Transform* CreateChild();
  void RemoveChild(int index, bool destroy);
  void RemoveItem(UIListItem* item);
  // Hides every row and destroys those at or past retainCount (none when it is negative).
  void Clear(int retainCount = -1);
  int Count() const;
  // The row of the index-th active child.
  UIListItem* GetItem(int index) const;
  // The T of the child at a position, active or not.
  template <class T>
  T* GetChild(int index) const {
    engine::Transform* child = m_root()->GetChild(index);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
  }
  template <class T>
  void Foreach(const std::function<void(T*)>& callback) const {
    if (!callback) return;
    for (engine::Transform* child : m_root()->children()) {
      if (!child->gameObject()->activeSelf()) continue;
      if (T* row = child->gameObject()->GetComponent<T>()) callback(row);
    }
  }
  template <class T>
  T* Find(const std::function<bool(T*)>& match) const {
    for (engine::Transform* child : m_root()->children()) {
      if (!child->gameObject()->activeSelf()) continue;
      T* row = child->gameObject()->GetComponent<T>();
      if (row && match(row)) return row;
    }
    return nullptr;
  }
  bool Contains(const UIListItem* item) const;

  void RemapReferences(const engine::CloneMap& map) override { m_template = map(m_template); }

 private:
  engine::Transform* Template();
  // Adds the list's click forwarder to a row, once however often the list is initialised.
  void Forward(UIListItem& row);

  std::string m_templateName;
};

}  // namespace game
