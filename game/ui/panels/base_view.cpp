/*
 * Updates flag and object before OnShow, which therefore sees both current.
 */
#include "game/ui/panels/base_view.h"

#include "engine/game_object.h"

namespace game {

void BaseView::Show(bool show) {
  m_visible = show;
  gameObject()->SetActive(show);
  if (show) OnShow();
}

}  // namespace game
