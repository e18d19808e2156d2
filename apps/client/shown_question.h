// The question the client shows on top, as a player sees it: the pop-up dialog, else the loading screen's
// question box (the updater's retry). Its choices are the buttons shown, the confirming one first. The
// console prints it and the scripted player answers it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace client {

struct ShownQuestion {
  struct Choice {
    std::string label;
    engine::GameObject* button = nullptr;
  };
  std::string title;
  std::string text;
  std::vector<Choice> choices;

  // "title | text [first] [second]", the title left out when empty.
  std::string Describe() const;
};

std::optional<ShownQuestion> FindShownQuestion();

// The text of the tip shown, if one is.
std::optional<std::string> FindShownTip();

}  // namespace client
