/*
 * Turns a list of words into pages of one card and looks each page up in the dictionary as it is
 * drawn. Show stores the words and starts at the first page, the arrows and keys move the index,
 * and ShowPage redraws the labels from it. Closing empties the list, and page_ may index words_
 * only while the list has entries.
 */
#include "ui/definition_card.h"

#include <algorithm>
#include <cctype>

#include "definitions/word_definitions.h"
#include "engine/text.h"
#include "engine/view.h"
#include "ui/popups/popup_motion.h"
#include "ui/ui_controller.h"

namespace {

std::string lowerCase(std::string s) {
  // The cast keeps a negative char out of tolower, for which that would be undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void setText(engine::Text* text, std::string value) {
  if (text) text->setText(std::move(value));
}

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

}  // namespace

DefinitionCard::DefinitionCard() : folder_(definitions::WordDefinitions::kDefaultFolder) {}
DefinitionCard::~DefinitionCard() = default;

void DefinitionCard::Show(std::vector<std::string> words) {
  std::erase_if(words, [](const std::string& w) { return w.empty(); });
  // A list holding nothing but empty strings ends here too, leaving a card that is already open
  // unchanged.
  if (words.empty()) return;
  words_ = std::move(words);
  page_ = 0;
  view()->setActive(true);
  ShowPage();
  popups::PopIn(panel);
}

void DefinitionCard::Close() {
  words_.clear();
  page_ = 0;
  view()->setActive(false);
}

bool DefinitionCard::IsOpen() const { return view()->activeInHierarchy() && !words_.empty(); }

void DefinitionCard::ShowNext() {
  if (words_.size() < 2) return;
  page_ = (page_ + 1) % words_.size();
  ShowPage();
}

void DefinitionCard::ShowPrevious() {
  if (words_.size() < 2) return;
  // The size is added before subtracting because page_ is unsigned: on page 0 of 5 this gives (0 +
  // 5 - 1) % 5 = 4, the last page.
  page_ = (page_ + words_.size() - 1) % words_.size();
  ShowPage();
}

// With a single word the arrow keys turn nothing but still count as used, so they don't reach
// whatever lies beneath.
bool DefinitionCard::OnKey(engine::Key key) {
  using engine::Key;
  if (!IsOpen()) return false;
  switch (key) {
    case Key::Escape:
    case Key::Enter:
    case Key::Space:
    case Key::Backspace:
      Close();
      return true;
    case Key::Right:
    case Key::Down:
    case Key::Tab:
      ShowNext();
      return true;
    case Key::Left:
    case Key::Up:
      ShowPrevious();
      return true;
    default:
      return false;
  }
}

void DefinitionCard::SetDictionaryFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // The next page shown builds a new dictionary from the new folder; a page already on display
  // keeps its text.
  dictionary_.reset();
}

const std::string& DefinitionCard::CurrentWord() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return words_.empty() ? none : words_[page_];
}

void DefinitionCard::ShowPage() {
  const std::string& word = words_[page_];
  if (!dictionary_) dictionary_ = std::make_unique<definitions::WordDefinitions>(folder_);
  const std::optional<definitions::Definition> found = dictionary_->lookup(word);

  setText(txtWord, upperCase(word));
  if (found) {
    std::string kind(definitions::labelOf(*found));
    // "Running" with the lemma "run" adds ", from run". The word is lowered first so that capitals
    // alone don't make it look inflected.
    if (found->lemma != lowerCase(word)) kind += ", from " + found->lemma;
    setText(txtKind, kind);
    setText(txtDefinition, found->text);
  } else {
    setText(txtKind, "");
    setText(txtDefinition, kNoDefinition);
  }
  const bool several = words_.size() > 1;
  setText(txtPage,
          several ? std::to_string(page_ + 1) + " / " + std::to_string(words_.size()) : "");
  setActive(btnPrevious, several);
  setActive(btnNext, several);
}

void DefinitionWordTap::Open() {
  if (!word) return;
  UIController* ui = UIController::Ins();
  if (ui) ui->ShowDefinitions({word->plainText()});
}

void DefinitionWordTap::remapReferences(const engine::CloneMap& map) { map.remap(word); }
