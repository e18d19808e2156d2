// Animation clips as data: a length, a loop flag and the events placed at times of the clip, each naming a
// method of the object's components with one parameter of each kind; and the body masks a layer plays
// through. Nothing is posed: players move a clip's time and call its events.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/resource.h"

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  WeakRef<Object> objectReferenceParameter;
};

class AnimationClip : public Resource {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float clipLength, bool looping)
      : Resource(std::move(name)), length(clipLength > 0 ? clipLength : 1), isLooping(looping) {}

  float length = 1;  // seconds; never 0
  bool isLooping = false;
  std::vector<AnimationEvent> events;
};

class AvatarMask : public Resource {
 public:
  AvatarMask() = default;
  explicit AvatarMask(std::string name) : Resource(std::move(name)) {}
};

}  // namespace engine
