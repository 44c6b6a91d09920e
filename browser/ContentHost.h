// What the content view needs of the window it shows the content in: the
// actions behind the content's signals. The main window implements it; the
// view knows nothing else of that window.
#pragma once

class IContentHost {
 public:
  // Flashcard mode begins: the window is maximized, its earlier state kept.
  virtual void BeginFlashcardMode() = 0;
  // Flashcard mode ends: the window returns to the state kept at its beginning.
  virtual void EndFlashcardMode() = 0;
  // Asks the learner whether to end the program; true for yes.
  virtual bool ConfirmExit() = 0;
  // Ends the program.
  virtual void EndContent() = 0;

 protected:
  ~IContentHost() = default;
};
