/*
 * Keeps a list of rows as children of one root object, cloned from the root's first child and
 * reused by hiding and showing them. UpdateData fills rows from a given position and Add fills a
 * single one; both get missing rows from CreateChild, which also passes the clone's clicks on to
 * onItemClick. A row counts as present while its object is active, so a child's position and its
 * place among the visible rows can differ.
 */
#include "game/ui/widgets/ui_list.h"

#include <algorithm>

namespace game {

std::vector<std::any> EmptyUIListItem::GetEmptyList(int count) {
  std::vector<std::any> entries;
  for (int i = 0; i < count; ++i) entries.emplace_back(i);
  return entries;
}

engine::Transform* UIList::Template() {
  if (!m_template) m_template = m_root()->GetChild(0);
  return m_template;
}

// The forwarder looks up onItemClick at the time of the click, so a handler set later is still
// called. The Contains check keeps a row from being connected twice and reporting a click twice.
void UIList::Forward(UIListItem& row) {
  auto forwarder = engine::Callback<void(UIListItem*)>::Bind(this, [this](UIListItem* clicked) {
    if (onItemClick) onItemClick(clicked);
  });
  if (!row.onClick.Contains(forwarder)) row.onClick.Add(std::move(forwarder));
}

engine::Transform* UIList::CreateChild() {
  engine::Transform* templ = Template();
  if (!templ) return nullptr;
  // Counted before cloning: the first clone beside a lone template gets the suffix 1.
  const int position = m_root()->childCount();
  engine::GameObject* clone = engine::Object::Instantiate(templ->gameObject(), m_root());
  clone->setName(m_templateName + std::to_string(position));
  clone->transform()->setLocalPosition(engine::Vector3(0, 0, 0));
  clone->transform()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
  if (UIListItem* row = clone->GetComponent<UIListItem>()) Forward(*row);
  return clone->transform();
}

// A null list changes nothing, while an empty one hides the rows from startIndex on. With
// startIndex 1, two entries and five children, rows 1 and 2 are filled and rows 3 and 4 hidden,
// while row 0 is left alone.
void UIList::UpdateData(const std::vector<std::any>* list, int startIndex) {
  if (!list) return;
  startIndex = std::max(startIndex, 0);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const int position = startIndex + static_cast<int>(i);
    engine::Transform* child = m_root()->GetChild(position);
    if (!child) child = CreateChild();
    if (!child) return;
    child->gameObject()->SetActive(true);
    if (UIListItem* row = child->gameObject()->GetComponent<UIListItem>()) {
      row->idx = position;
      row->UpdateData((*list)[i]);
    }
  }
  for (int position = startIndex + static_cast<int>(list->size()); position < m_root()->childCount();
       ++position)
    RemoveChild(position, false);
}

// Takes the first hidden row before cloning a new one, so the added row may stand before visible
// ones.
engine::Transform* UIList::AddChild() {
  for (engine::Transform* child : m_root()->children()) {
    if (!child->gameObject()->activeSelf()) {
      child->gameObject()->SetActive(true);
      return child;
    }
  }
  engine::Transform* created = CreateChild();
  if (created) created->gameObject()->SetActive(true);
  return created;
}

engine::GameObject* UIList::Add(const std::any& data) {
  engine::Transform* child = AddChild();
  if (!child) return nullptr;
  if (UIListItem* row = child->gameObject()->GetComponent<UIListItem>()) {
    // The row's index is its position, also when hidden rows lie before it.
    row->idx = child->GetSiblingIndex();
    row->UpdateData(data);
  }
  return child->gameObject();
}

void UIList::RemoveChild(int index, bool destroy) {
  engine::Transform* child = m_root()->GetChild(index);
  if (!child) return;
  engine::GameObject* object = child->gameObject();
  // OnRemove runs only for a visible row, so hiding a row that is already hidden does not notify
  // it again.
  if (object->activeSelf()) {
    if (UIListItem* row = object->GetComponent<UIListItem>()) row->OnRemove();
    object->SetActive(false);
  }
  if (destroy) engine::Object::Destroy(object);
}

void UIList::RemoveItem(UIListItem* item) {
  // The sibling index of a foreign item would otherwise hide whatever row of this list has the
  // same position.
  if (!Contains(item)) return;
  RemoveChild(item->transform()->GetSiblingIndex(), false);
}

void UIList::Clear(int retainCount) {
  // Goes from the end so that a removal does not shift the positions still to come. With five
  // children and retainCount 2, rows 4, 3 and 2 are destroyed and 1 and 0 only hidden; a negative
  // count destroys none.
  for (int position = m_root()->childCount() - 1; position >= 0; --position)
    RemoveChild(position, retainCount >= 0 && position >= retainCount);
}

int UIList::Count() const {
  const auto& children = m_root()->children();
  return static_cast<int>(std::count_if(children.begin(), children.end(), [](engine::Transform* child) {
    return child->gameObject()->activeSelf();
  }));
}

// Counts visible rows only: with row 0 hidden and rows 1 and 2 shown, index 1 gives row 2, so
// index is not the row's idx.
UIListItem* UIList::GetItem(int index) const {
  if (index < 0) return nullptr;
  for (engine::Transform* child : m_root()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    if (index-- == 0) return child->gameObject()->GetComponent<UIListItem>();
  }
  return nullptr;
}

bool UIList::Contains(const UIListItem* item) const {
  return item && item->transform()->parent() == m_root();
}

}  // namespace game
