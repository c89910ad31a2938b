#pragma once
// The card with a word's short definition, over whatever screen asked for it: the word, its
// part of speech (and the dictionary form when the word is an inflection of it), the
// definition, or "No definition found". Several words (the answers crossing at a tapped square,
// a completed level's answers) are pages of one card, turned with the arrows or the Left and
// Right keys. A tap anywhere but the arrows closes it, and so do Escape, Enter, Space and
// Backspace.
//
// Nothing is read from the dictionary before the first card: each page is looked up as it
// is shown, on the main thread (a lookup is a couple of binary searches in the sorted index
// files, well under a millisecond).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/input.h"

namespace definitions {
class WordDefinitions;
}  // namespace definitions
namespace engine {
class Text;
class View;
}  // namespace engine

class DefinitionCard : public engine::Behaviour {
 public:
  static constexpr const char* kNoDefinition = "No definition found";

  DefinitionCard();
  ~DefinitionCard() override;

  // Opens the card on the first of `words` (letters, any case); no words: nothing happens.
  void Show(std::vector<std::string> words);
  void Close();
  void ShowNext();
  void ShowPrevious();
  bool IsOpen() const;
  // A key while the card is open; true when the card used it.
  bool OnKey(engine::Key key);

  // Where the dictionary files are; a lookup made so far is forgotten.
  void SetDictionaryFolder(std::filesystem::path folder);

  // What the card shows now (empty when closed).
  const std::string& CurrentWord() const;
  size_t PageCount() const { return words_.size(); }

  engine::View* panel = nullptr;
  engine::Text* txtWord = nullptr;
  engine::Text* txtKind = nullptr;  // "noun", "verb, from run"
  engine::Text* txtDefinition = nullptr;
  engine::Text* txtPage = nullptr;  // "2 / 5", shown with several words
  engine::View* btnPrevious = nullptr;
  engine::View* btnNext = nullptr;

 private:
  void ShowPage();

  std::vector<std::string> words_;
  size_t page_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<definitions::WordDefinitions> dictionary_;  // made at the first lookup
};

// On a word label that opens the card for its word when tapped (the bonus-word list's entries
// carry one; a copy of an entry carries its own).
class DefinitionWordTap : public engine::Component {
 public:
  void Open();
  engine::Text* word = nullptr;

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;
};
