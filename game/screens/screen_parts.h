// What the main screen, the function bar and the unlock screens share: an attention dot made on a
// template's dot object, and a sprite put on an image through the shell's image loader.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/ui/widgets/red_point.h"

namespace game::screen_parts {

// The dot widget on the object (made once), its red object the child "Red" or else the object itself; null
// without the object.
RedPoint* DotOn(engine::GameObject* holder);
// Binds the object's dot to a node (unbinding it first).
void BindDot(RedPoint* dot, RedPointType type);

void LoadSprite(engine::ui::Image* image, const std::string& name);
// The sprite's width over its height; 1 when it has no loaded picture.
float AspectOf(const engine::ui::Image* image);

// The centre of an object's rect in canvas space; (0, 0) without a rect.
engine::Vector2 CentreOf(const engine::GameObject* object);
// Moves the object so that its rect's centre is at the point (canvas space).
void MoveCentreTo(engine::GameObject* object, engine::Vector2 point);

}  // namespace game::screen_parts
