/*
 * Reveals a stored text by rewriting the label with a growing prefix of it. ShowText resets the
 * progress, OnFrame derives the letter count from the time elapsed, and typing ends when the
 * prefix reaches the full text or SkipTypewriter is called.
 */
#include "engine/ui/typewriter_text.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// The byte length of the first `letters` code points of `s`.
std::size_t PrefixBytes(const std::string& s, std::size_t letters) {
  std::size_t i = 0;
  // Steps over whole code points so the cut never splits one: "é" takes two bytes, so one letter
  // of "éa" gives 2.
  for (std::size_t n = 0; i < s.size() && n < letters; ++n) {
    ++i;
    while (i < s.size() && IsContinuationByte(s[i])) ++i;
  }
  return i;
}
}  // namespace

Text* TypewriterText::Label() {
  if (Text* t = label.get()) return t;
  return object().GetComponentInChildren<Text>(true);
}

void TypewriterText::ShowText(const std::string& text) {
  full_ = text;
  elapsed_ = 0;
  shownLetters_ = 0;
  typing_ = !full_.empty();
  if (Text* t = Label()) t->text.clear();
}

void TypewriterText::SkipTypewriter() {
  typing_ = false;
  if (Text* t = Label()) t->text = full_;
}

void TypewriterText::Reveal(std::size_t letters) {
  const std::size_t bytes = PrefixBytes(full_, letters);
  if (Text* t = Label()) t->text.assign(full_, 0, bytes);  // reuses the label's buffer
  if (bytes >= full_.size()) typing_ = false;
}

void TypewriterText::OnFrame() {
  if (!typing_) return;
  elapsed_ += time().deltaTime;
  const float rate = charactersPerSecond > 0 ? charactersPerSecond : 0;
  // Counting from the total time keeps fractions of a letter: at 30 per second, 0.0625 s shows 1
  // and 0.125 s shows 3. Without a positive rate the whole text appears at once.
  const auto letters = rate > 0 ? static_cast<std::size_t>(elapsed_ * rate) : full_.size();
  if (letters == shownLetters_) return;
  shownLetters_ = letters;
  Reveal(letters);
}

}  // namespace engine
