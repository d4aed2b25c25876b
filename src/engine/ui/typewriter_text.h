#pragma once
// TypewriterText: types a text out into a label letter by letter, in game time. The label is the
// configured one, else the first Text on the animator's object or below it.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engine {

class TypewriterText : public Component {
 public:
  /// Letters (UTF-8 code points) per second of game time.
  float charactersPerSecond = 30;
  /// The label typed into; empty: the first Text on this object or below it.
  Ref<Text> label;

  /// Starts typing `text` from its first letter (an empty text clears the label).
  void ShowText(const std::string& text);
  /// Shows the whole text at once.
  void SkipTypewriter();
  bool isTyping() const { return typing_; }
  const std::string& fullText() const { return full_; }

  void OnFrame() override;

 private:
  Text* Label();
  void Reveal(std::size_t letters);

  std::string full_;
  std::size_t shownLetters_ = 0;
  float elapsed_ = 0;
  bool typing_ = false;
};

}  // namespace engine
