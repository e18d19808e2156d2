/*
 * Shows a node's aggregate as a red dot, a number badge or nothing; Init registers with the
 * manager, which then calls UpdateStatus, and DeInit undoes the binding.
 */
#include "game/ui/widgets/red_point.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"

namespace game {

void RedPoint::Awake() {
  // A widget bound before it wakes keeps the state it was given.
  if (m_type == RedPointType::None) Hide();
}

void RedPoint::Init(RedPointType type) {
  m_type = type;
  RedPointManager::Instance().AddRedPoint(type, this);
}

void RedPoint::DeInit() {
  // Must precede the reset of m_type, which names the node to leave.
  RedPointManager::Instance().RemoveRedPoint(m_type, this);
  m_type = RedPointType::None;
  m_onChange.clear();
  Hide();
}

void RedPoint::UpdateStatus(bool showRed, std::int32_t noticeNum) {
  if (m_redGo) m_redGo->SetActive(showRed);
  // The dot takes precedence over the number.
  if (m_noticeGo) m_noticeGo->SetActive(!showRed && noticeNum > 0);
  if (m_noticeNumLb) m_noticeNumLb->setText(std::to_string(noticeNum));
  if (m_onChange.empty()) return;
  // Iterates over a copy, because a listener may add listeners or call DeInit, which clears the
  // list.
  const std::vector<std::function<void(bool)>> listeners = m_onChange;
  for (const auto& listener : listeners) listener(showRed || noticeNum > 0);
}

void RedPoint::Hide() {
  if (m_redGo) m_redGo->SetActive(false);
  if (m_noticeGo) m_noticeGo->SetActive(false);
}

void RedPoint::RemapReferences(const engine::CloneMap& map) {
  m_redGo = map(m_redGo);
  m_noticeGo = map(m_noticeGo);
  m_noticeNumLb = map(m_noticeNumLb);
}

}  // namespace game
