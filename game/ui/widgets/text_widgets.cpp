/*
 * Drives labels from the language table, the clock and the pointer, and caps the size that a label
 * asks for. The widgets take their settings from public fields, which RegisterTextWidgetKinds
 * fills from template attributes, and Awake or OnEnable then puts them to use. AniText splits its
 * text into tagged runs once and afterwards reveals them from Update; NumberScroll hands its count
 * to a tween that Update steps. Both write to the Text on their own object, so that component has
 * to be there before they wake.
 */
#include "game/ui/widgets/text_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "framework/input/canvas_space.h"
#include "game/config/conf_languages.h"
#include "game/config/loc_text.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/ui_services.h"

namespace game {

// The weak reference turns empty when the holder is destroyed, so the next call makes a new one
// instead of returning a dead pointer. DontDestroyOnLoad keeps the holder, and with it the labels'
// font name, across scene changes.
UIFont* UIFont::Shared() {
  static engine::WeakRef<UIFont> shared;
  if (!shared) {
    engine::GameObject* holder = engine::GameObject::Create("UIFont");
    engine::Object::DontDestroyOnLoad(holder);
    shared = holder->AddComponent<UIFont>();
  }
  return shared.Get();
}

void TextEx::Awake() {
  // Subscribed before the early return below, so a label that wakes outside the game still takes
  // its text at the next change of language.
  m_languageChanged = Messenger::AddListener(GameEvent::UI_ChangeLanguage,
                                             MessengerCallback<>(this, &TextEx::OnChangeLanguage));
  if (!Ui::IsGaming()) return;
  if (UIFont* holder = m_font.Get(); holder && !holder->m_font.empty()) {
    setFont(holder->m_font);
  } else {
    GameLog::Logic().Error("TextEx没有设置字体:" + gameObject()->name());
  }
  RenewText();
}

void TextEx::RenewText() {
  if (m_msgId.empty()) return;
  if (const auto row = ConfLanguages::Get(m_msgId)) setText(LocText::GetLocString(row));
}

void RichTextLinkSelector::Init(std::function<void(const std::string&)> onSelected) {
  m_onSelected = std::move(onSelected);
  engine::Transform* parent = transform()->parent();
  // The canvas is looked up once, here. A label moved to another canvas afterwards needs Init
  // again, or its clicks are converted with the old one.
  m_camera = parent ? engine::ui::CanvasOf(parent->gameObject()) : engine::ui::CanvasOf(gameObject());
}

void RichTextLinkSelector::OnPointerClick(const engine::ui::PointerEventData&) {
  if (!m_richText) return;
  // Where the pointer is now, not where the event says: the two differ once the finger moved on.
  const engine::Vector2 mouse = engine::Input::mousePosition();
  const engine::Vector2 point = m_camera ? Quillon::input::ScreenToCanvasPoint(*m_camera, mouse) : mouse;
  std::optional<std::string> link = m_richText->GetLinkAt(point);
  if (link && m_onSelected) m_onSelected(*link);
}

// Takes the text over from the label and blanks it, so nothing shows before the first step.
// Despite its name, m_charsPerSecond holds seconds per character: ttlTime 2 over four visible
// characters gives 0.5. An oneTime other than 0 is used as it is.
void AniText::Awake() {
  m_txt = GetComponent<engine::ui::Text>();
  if (!m_txt) return;
  m_content = m_txt->text();
  m_txt->setText("");
  ParseContent();
  m_charsPerSecond = oneTime;
  if (oneTime == 0 && m_CharCount > 0) m_charsPerSecond = ttlTime / static_cast<float>(m_CharCount);
  // Nothing visible to reveal, or no time per character: the text is shown whole at once.
  m_isOver = m_CharCount == 0 || m_charsPerSecond <= 0;
  if (m_isOver) m_txt->setText(m_content);
}

// Splits the text into runs of visible characters, each with the tags to put around it. For
// "<b><i>xy</i></b>" the buffer grows to "<b><i>", then holds "xy", then "</i></b>", which gives
// one item with two characters. Plain text outside tags becomes an item with empty tags. Tags do
// not count in m_CharCount.
void AniText::ParseContent() {
  m_allItems.clear();
  m_CharCount = 0;
  const std::vector<std::string_view> chars = engine::ui::Utf8Characters(m_content);
  ContentItem current;
  bool tagMode = false;
  bool closing = false;
  bool visible = false;  // the buffer holds the visible text between tags
  int depth = 0;
  std::string buffer;
  auto store = [&] {
    // A run without visible characters is dropped, so "<b></b>" gives no items and a count of 0,
    // which makes Awake show the text whole.
    if (!current.content.empty()) m_allItems.push_back(current);
    current = ContentItem{};
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string_view c = chars[i];
    if (!tagMode) {
      if (c != "<") {
        current.content += c;
        continue;
      }
      store();
      tagMode = true;
      depth = 0;
      buffer.clear();
      visible = false;
    }
    if (c == "<") {
      if (visible) {
        current.content += buffer;
        buffer.clear();
        visible = false;
      }
      closing = i + 1 < chars.size() && chars[i + 1] == "/";
      depth += closing ? -1 : 1;
      buffer += c;
      continue;
    }
    buffer += c;
    if (c != ">" || visible) continue;
    (closing ? current.htmlEnd : current.htmlStart) = buffer;
    if (depth <= 0) {
      store();
      tagMode = false;
      continue;
    }
    // Visible text follows the tag, so the buffer starts afresh and collects that text up to the
    // next "<".
    if (i + 1 < chars.size() && chars[i + 1] != "<") {
      buffer.clear();
      visible = true;
    }
  }
  // Text after a tag that is never closed is still in the buffer at the end: "<b>xy" keeps "xy" as
  // content, with an empty htmlEnd.
  if (tagMode && visible) current.content += buffer;
  store();
  for (const ContentItem& item : m_allItems)
    m_CharCount += static_cast<int>(engine::ui::Utf8Characters(item.content).size());
}

// Advances by at most one step a frame, however many are due. At 0.05 seconds a character, a frame
// of 0.5 seconds moves the step from 1 to 11 but reveals one character. Going on to the next item
// takes a step of its own, during which the shown text stays the same, and so does finishing.
void AniText::Update() {
  if (!m_txt || m_isOver) return;
  m_time += engine::Time::deltaTime();
  const int step = static_cast<int>(std::floor(m_time / m_charsPerSecond));
  if (step == m_preIdx) return;
  m_preIdx = step;
  if (m_ItemIdx < static_cast<int>(m_allItems.size()) &&
      m_ItemContentIdx < static_cast<int>(engine::ui::Utf8Characters(m_allItems[m_ItemIdx].content).size())) {
    ++m_ItemContentIdx;
  } else if (m_ItemIdx + 1 < static_cast<int>(m_allItems.size())) {
    ++m_ItemIdx;
    m_ItemContentIdx = 0;
  } else {
    m_isOver = true;
    m_txt->setText(m_content);
    return;
  }
  ShowProgress();
}

// Rebuilds the label from the start: finished items whole, then the current one cut to
// m_ItemContentIdx characters between its complete tags. The markup therefore stays balanced in
// the middle of a run.
void AniText::ShowProgress() {
  std::string shown;
  for (int i = 0; i < m_ItemIdx && i < static_cast<int>(m_allItems.size()); ++i)
    shown += m_allItems[i].htmlStart + m_allItems[i].content + m_allItems[i].htmlEnd;
  if (m_ItemIdx < static_cast<int>(m_allItems.size())) {
    const ContentItem& item = m_allItems[m_ItemIdx];
    const std::vector<std::string_view> chars = engine::ui::Utf8Characters(item.content);
    shown += item.htmlStart;
    for (int i = 0; i < m_ItemContentIdx && i < static_cast<int>(chars.size()); ++i) shown += chars[i];
    shown += item.htmlEnd;
  }
  m_txt->setText(shown);
}

void NumberScroll::Play(float duration) {
  Stop();
  if (duration > 0) m_duration = duration;
  // Shown at once, so the label does not keep the old number until the first Update.
  ShowValue(m_startValue);
  m_tweener.emplace(m_startValue, m_endValue, m_duration, m_delay, m_curve);
}

void NumberScroll::SetVal(int val) {
  Stop();
  m_startValue = m_endValue = val;
  ShowValue(val);
}

// Jumps a running count to its final value before dropping it; without one the label is left
// alone.
void NumberScroll::Stop() {
  if (!m_tweener) return;
  ShowValue(m_tweener->Complete());
  m_tweener.reset();
}

void NumberScroll::Update() {
  if (!m_tweener) return;
  ShowValue(m_tweener->Step(engine::Time::deltaTime()));
  // Dropping the finished tween makes playing() false and ends the writes to the label.
  if (m_tweener->isComplete()) m_tweener.reset();
}

void NumberScroll::ShowValue(int value) {
  if (m_text) m_text->setText(std::to_string(value));
}

float LayoutElementConstraint::GetLayoutProperty(
    const std::function<float(const engine::ui::ILayoutElement&)>& property, float defaultValue) const {
  // Passing this leaves the constraint out of the search; otherwise its own preferredWidth would
  // be asked again without end.
  return engine::ui::LayoutUtility::GetLayoutProperty(*gameObject(), property, defaultValue, this);
}

float LayoutElementConstraint::preferredWidth() const {
  // The cap only lowers the wish: with a maximum of 300, 500 becomes 300 and 200 stays 200. The
  // default of -1 is below any real size, so the result is -1 and the constraint has no say.
  return std::min(m_maxWidth, GetLayoutProperty([](const auto& e) { return e.preferredWidth(); }, -1));
}

float LayoutElementConstraint::preferredHeight() const {
  return std::min(m_maxHeight, GetLayoutProperty([](const auto& e) { return e.preferredHeight(); }, -1));
}

void LayoutElementConstraint::SetDirty() {
  engine::ui::LayoutRebuilder::MarkLayoutForRebuild(engine::ui::RectTransform::Of(gameObject()));
}

void RegisterTextWidgetKinds() {
  using engine::GameObject;
  using engine::ui::TemplateNode;
  engine::ui::UiTemplate::RegisterKind("textex", [](GameObject& object, const TemplateNode& node) {
    TextEx* text = object.AddComponent<TextEx>();
    text->setText(node.text);
    text->setFontSize(static_cast<int>(node.GetFloat("size", 28)));
    text->setRaycastTarget(node.Has("clickable"));
    text->m_msgId = node.Get("key");
    if (node.Has("uifont")) text->m_font = UIFont::Shared();
  });
  // Every keyed label of a template (a text, a button's or toggle's label, a placeholder) takes its text from
  // the language table and follows a change of language.
  engine::ui::UiTemplate::SetKeyedLabelMaker([](GameObject& object, const std::string& key) {
    TextEx* label = object.AddComponent<TextEx>();
    label->m_msgId = key;
    label->m_font = UIFont::Shared();
    return static_cast<engine::ui::Text*>(label);
  });
  engine::ui::UiTemplate::RegisterKind("anitext", [](GameObject& object, const TemplateNode& node) {
    engine::ui::Text* label = object.AddComponent<engine::ui::Text>();
    // The Text is added and filled first because AniText::Awake fetches it and takes its content.
    label->setText(node.text);
    AniText* typing = object.AddComponent<AniText>();
    typing->oneTime = node.GetFloat("oneTime", 0);
    typing->ttlTime = node.GetFloat("ttlTime", 1);
  });
  engine::ui::UiTemplate::RegisterKind("numberscroll", [](GameObject& object, const TemplateNode& node) {
    object.AddComponent<engine::ui::Text>()->setText(node.text);
    NumberScroll* count = object.AddComponent<NumberScroll>();
    count->m_startValue = static_cast<int>(node.GetFloat("from", 0));
    count->m_endValue = static_cast<int>(node.GetFloat("to", 100));
  });
  engine::ui::UiTemplate::RegisterKind("layoutconstraint", [](GameObject& object, const TemplateNode& node) {
    LayoutElementConstraint* constraint = object.AddComponent<LayoutElementConstraint>();
    constraint->m_maxWidth = node.GetFloat("maxWidth", -1);
    constraint->m_maxHeight = node.GetFloat("maxHeight", -1);
  });
}

}  // namespace game
