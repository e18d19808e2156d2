// Text widgets of the screen templates: labels that take their font from the shared font holder and their
// text from the language table by key and follow a change of language (TextEx), clicks on the links of a
// rich-text label (RichTextLinkSelector), a typewriter that reveals rich text without breaking its tags
// (AniText), a label counting an integer to a target (NumberScroll), and a layout element that caps the
// preferred size of its object (LayoutElementConstraint).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/animation_curve.h"
#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/widgets.h"

namespace game {

// The shared holder of the labels' font.
class UIFont final : public engine::Cloneable<UIFont> {
 public:
  static constexpr const char* kDefaultFont = "WenQuanYi Micro Hei";
  // The holder of the client's templates, made on first use.
  static UIFont* Shared();

  std::string m_font = kDefaultFont;
};

class TextEx final : public engine::Cloneable<TextEx, engine::ui::Text> {
 public:
  TextEx() = default;
  TextEx(const TextEx& other)
      : Cloneable(other), m_font(other.m_font), m_msgId(other.m_msgId), m_isStatic(other.m_isStatic) {}
  TextEx& operator=(const TextEx&) = delete;

  engine::WeakRef<UIFont> m_font;
  std::string m_msgId;  // a key of the language table; empty for texts set by code
  bool m_isStatic = false;

  // The key's text in the current locale; no row leaves the text.
  void RenewText();
  void OnChangeLanguage() { RenewText(); }

 protected:
  void Awake() override;
  void OnDestroy() override { m_languageChanged.Disconnect(); }

 private:
  engine::ScopedConnection m_languageChanged;
};

class RichTextLinkSelector final : public engine::Cloneable<RichTextLinkSelector>,
                                   public engine::ui::IPointerClickHandler {
 public:
  RichTextLinkSelector() = default;
  RichTextLinkSelector(const RichTextLinkSelector& other) : Cloneable(other) {}

  void Init(std::function<void(const std::string&)> onSelected);
  // Asks the label which link lies under the input system's pointer now.
  void OnPointerClick(const engine::ui::PointerEventData& eventData) override;

 protected:
  void Awake() override { m_richText = GetComponent<engine::ui::Text>(); }
  void OnDestroy() override { m_onSelected = nullptr; }

 private:
  engine::ui::Text* m_richText = nullptr;
  std::function<void(const std::string&)> m_onSelected;
  engine::ui::Canvas* m_camera = nullptr;  // the canvas the label sits on, which its points are in
};

class AniText final : public engine::Cloneable<AniText> {
 public:
  struct ContentItem {
    std::string content;
    std::string htmlStart;
    std::string htmlEnd;
  };

  AniText() = default;
  AniText(const AniText& other) : Cloneable(other), ttlTime(other.ttlTime), oneTime(other.oneTime) {}

  float ttlTime = 1;
  float oneTime = 0;  // 0: ttlTime spread over the characters

  void ParseContent();
  bool isOver() const { return m_isOver; }
  const std::vector<ContentItem>& items() const { return m_allItems; }
  int charCount() const { return m_CharCount; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowProgress();

  engine::ui::Text* m_txt = nullptr;
  std::string m_content;
  bool m_isOver = false;
  float m_time = 0;
  float m_charsPerSecond = 0;
  int m_ItemIdx = 0;
  int m_ItemContentIdx = 0;
  int m_CharCount = 0;
  int m_preIdx = 0;
  std::vector<ContentItem> m_allItems;
};

class NumberScroll final : public engine::Cloneable<NumberScroll> {
 public:
  NumberScroll() = default;
  NumberScroll(const NumberScroll& other)
      : Cloneable(other),
        m_startValue(other.m_startValue),
        m_endValue(other.m_endValue),
        m_duration(other.m_duration),
        m_delay(other.m_delay),
        m_curve(other.m_curve) {}

  int m_startValue = 0;
  int m_endValue = 100;
  float m_duration = 1;
  float m_delay = 0;
  engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // Completes a running count, then counts from the start value to the end value (a duration above 0 is
  // kept).
  void Play(float duration);
  void SetVal(int val);
  void Stop();
  bool playing() const { return m_tweener.has_value(); }

 protected:
  void Awake() override { m_text = GetComponent<engine::ui::Text>(); }
  void OnEnable() override { Play(-1); }
  void Update() override;

 private:
  void ShowValue(int value);

  engine::ui::Text* m_text = nullptr;
  std::optional<engine::IntTween> m_tweener;
};

class LayoutElementConstraint final : public engine::Cloneable<LayoutElementConstraint>,
                                      public engine::ui::ILayoutElement {
 public:
  float m_maxWidth = -1;
  float m_maxHeight = -1;

  float minWidth() const override { return -1; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return -1; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 99; }

  // The highest-priority value of the object's other layout elements (the largest on a tie), or the default.
  float GetLayoutProperty(const std::function<float(const engine::ui::ILayoutElement&)>& property,
                          float defaultValue) const;
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
};

// The template kinds "textex" (key=, uifont), "anitext" (oneTime=, ttlTime=), "numberscroll" (from=, to=)
// and "layoutconstraint" (maxWidth=, maxHeight=); the labels of the engine's kinds with a key= are TextEx
// labels with the shared font.
void RegisterTextWidgetKinds();

}  // namespace game
