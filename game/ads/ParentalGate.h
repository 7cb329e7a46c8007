#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class TypeBuilder;
class SceneObject;
class UiButton;
class UiText;

// The question every link out of the game asks first: "tap the number forty-two", the number
// written as a word next to a grown-up sign and the answers shown as digits, so that a child
// who cannot read yet cannot pass it. A right answer lets the link through; three wrong ones
// (or the close button) close the gate and drop the link. Any scene may carry one: with the
// panel fields set it uses the scene's own layout, otherwise it builds the standard one. The
// newest gate of the scene answers every link (it is the installed link-out gate).
class ParentalGate : public Component {
public:
    // ---- settings (scene data; all optional)
    Handle<SceneObject> panel;                    // shown while the gate asks
    Handle<UiText> questionText;                  // the question
    std::vector<Handle<UiButton>> answerButtons;  // each shows a number in a text of its own
    Handle<UiButton> closeButton;
    int maxWrongAnswers = 3;

    // ---- program-wide
    static inline Handle<ParentalGate> instance;

    // ---- run-time state
    bool asking = false;
    int wantedNumber = 0;
    int wrongAnswers = 0;
    std::vector<int> shownNumbers;  // by answer button

    // Shows the gate; `proceed` runs once a grown-up answered it. A question already shown
    // keeps its own link, and this one is dropped.
    void Ask(std::function<void()> proceed);
    // The answer button `index` was pressed.
    void AnswerPressed(int index);
    // Closes the gate and drops its link.
    void Close();

    // `n` (0 to 99) in English words: "nine", "forty-two".
    static std::string NumberInWords(int n);

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void AtDestruction() override;

private:
    void BuildStandardPanel();
    void Subscribe();
    void Hide();
    std::function<void()> proceed_;
};

}  // namespace sv
