// A dot widget: shows the aggregated state of one attention-dot node (the red dot, or else a number
// badge), and tells its listeners after every update whether anything shows. Unbound it shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "game/ui/widgets/red_point_manager.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class RedPoint : public engine::Cloneable<RedPoint> {
 public:
  RedPoint() = default;
  RedPoint(const RedPoint& other)
      : Cloneable(other),
        m_redGo(other.m_redGo),
        m_noticeGo(other.m_noticeGo),
        m_noticeNumLb(other.m_noticeNumLb) {}

  engine::GameObject* m_redGo = nullptr;
  engine::GameObject* m_noticeGo = nullptr;
  engine::ui::Text* m_noticeNumLb = nullptr;

  // Binds to a node and shows its state at once.
  void Init(RedPointType type);
  // Unbinds, drops the change listeners and hides.
  void DeInit();
  void UpdateStatus(bool showRed, std::int32_t noticeNum);
  void Hide();
  void AddChangeListener(std::function<void(bool)> listener) { m_onChange.push_back(std::move(listener)); }
  void HideRedTemporary() {}

  RedPointType type() const { return m_type; }
  // The manager forgets its widgets at relogin and says so.
  void Unbound() { m_type = RedPointType::None; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override { DeInit(); }

 private:
  RedPointType m_type = RedPointType::None;
  std::vector<std::function<void(bool)>> m_onChange;
};

}  // namespace game
