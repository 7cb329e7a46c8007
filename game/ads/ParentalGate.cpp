/*
 * Puts a number-reading question between a request to open a link and the link itself. A hook
 * installed at program start hands each request to the newest gate, whose Ask stores the
 * continuation, draws the numbers and shows the panel. AnswerPressed then either runs the
 * continuation or counts a mistake, while Close drops it. The `asking` flag ties these together:
 * Ask sets it, Hide clears it, and a second request is refused while it is set.
 */
#include "game/ads/ParentalGate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "sdk/LinkOutGate.h"
#include "sdk/UiPanelBuilder.h"

namespace sv {

SV_REGISTER_COMPONENT(ParentalGate);
SV_REGISTER_PROGRAM_STATE(ParentalGate);

namespace {

// Every link out of the game, whichever room asks, comes through the scene's gate.
void AskTheScenesGate(const std::string& url, std::function<void()> proceed) {
    ParentalGate* gate = ParentalGate::instance.get();
    // With no live gate there is nobody to ask, so the link is refused rather than opened unasked.
    if (!gate) {
        Log::Write("No parental gate in this scene; link not opened: " + url);
        return;
    }
    gate->Ask(std::move(proceed));
}
// The comma expression runs the installation during static initialisation and then yields true;
// the constant exists only to make that call happen.
const bool installed [[maybe_unused]] = (LinkOutGate::Install(&AskTheScenesGate), true);

// The text of the button's label: its own text, or the first text below it.
UiText* LabelOf(UiButton& button) {
    if (UiText* t = button.object().GetComponent<UiText>()) return t;
    return button.object().GetComponentInChildren<UiText>(true);
}

}  // namespace

void ParentalGate::Reflect(TypeBuilder& t) {
    t.Field("panel", &ParentalGate::panel)
        .Field("questionText", &ParentalGate::questionText)
        .Field("answerButtons", &ParentalGate::answerButtons)
        .Field("closeButton", &ParentalGate::closeButton)
        .Field("maxWrongAnswers", &ParentalGate::maxWrongAnswers);
    t.Method("AnswerPressed", &ParentalGate::AnswerPressed).Method("Close", &ParentalGate::Close);
}

void ParentalGate::ResetStatics() {
    instance.reset();
}

ProgramState::Fields ParentalGate::ReadStatics() {
    ProgramState::Fields f{{"instance", Value(Handle<Component>(instance))}};
    // These two live in the component, not in a static, so they can be reported only while a gate
    // is alive.
    if (const ParentalGate* g = instance.get()) {
        f.emplace_back("asking", g->asking);
        f.emplace_back("wrongAnswers", g->wrongAnswers);
    }
    return f;
}

std::string ParentalGate::NumberInWords(int n) {
    static const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    // The two empty entries keep the index equal to the tens digit; numbers below 20 return before
    // reaching this table.
    static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Anything outside the tables comes back as digits, so 100 gives "100".
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return kOnes[n];
    // 42 takes kTens[4] and kOnes[2] for "forty-two"; 40 leaves no remainder and stays "forty".
    std::string words = kTens[n / 10];
    if (n % 10) words += std::string("-") + kOnes[n % 10];
    return words;
}

void ParentalGate::AtCreation() {
    instance = this;
    // The panel must exist before Subscribe, which walks the buttons that building it creates.
    if (!panel) BuildStandardPanel();
    Subscribe();
    Hide();
}

void ParentalGate::AtDestruction() {
    // The listeners capture this gate, and a scene's own buttons may outlive it, so they are taken
    // off here.
    for (const Handle<UiButton>& b : answerButtons)
        if (UiButton* button = b.get()) button->onClick.Remove(this);
    if (UiButton* close = closeButton.get()) close->onClick.Remove(this);
    // A newer gate may have taken the handle over already; its claim must survive the end of this
    // one.
    if (instance.get() == this) instance.reset();
    proceed_ = nullptr;
}

void ParentalGate::BuildStandardPanel() {
    UiPanelBuilder ui(object().engine());
    // Its own canvas, above every other UI (the ad overlays included).
    SceneObject& canvas = ui.Canvas("Parental Gate Canvas", 5000);
    SceneObject& root = ui.Fill("Parental Gate", canvas);
    ui.FillImage("Shade", root, UiPanelBuilder::kShade);
    UiImage& card = ui.Image("Card", root, {0.f, 0.f}, {1100.f, 700.f}, UiPanelBuilder::kCream);
    SceneObject& c = card.object();
    // The grown-up sign: a tall and a small figure, so the gate reads as "for adults".
    ui.Image("Grown-up Head", c, {-430.f, 235.f}, {70.f, 70.f}, UiPanelBuilder::kNavy);
    ui.Image("Grown-up Body", c, {-430.f, 140.f}, {100.f, 110.f}, UiPanelBuilder::kNavy);
    ui.Image("Child Head", c, {-345.f, 180.f}, {44.f, 44.f}, UiPanelBuilder::kSky);
    ui.Image("Child Body", c, {-345.f, 120.f}, {60.f, 70.f}, UiPanelBuilder::kSky);
    ui.Text("Title", c, {60.f, 230.f}, {800.f, 80.f}, "For grown-ups", 56.f);
    questionText = &ui.Text("Question", c, {60.f, 110.f}, {900.f, 120.f}, "", 44.f);
    answerButtons.clear();
    // The centres fall at x -375, -125, 125 and 375, even about the card's middle. The labels
    // start empty because Ask writes them for each question.
    for (int i = 0; i < 4; ++i)
        answerButtons.emplace_back(&ui.Button("Answer " + std::to_string(i + 1), c,
                                              {-375.f + 250.f * static_cast<float>(i), -120.f},
                                              {200.f, 160.f}, UiPanelBuilder::kYellow, "", 72.f));
    closeButton =
        &ui.Button("Close Gate", c, {0.f, -280.f}, {300.f, 90.f}, UiPanelBuilder::kSky, "Close", 40.f);
    // The whole canvas counts as the panel, so hiding it takes the shade away together with the
    // card.
    panel = &canvas;
}

// Each listener keeps its button's index by value, and that index is also the button's slot in
// shownNumbers.
void ParentalGate::Subscribe() {
    for (size_t i = 0; i < answerButtons.size(); ++i)
        if (UiButton* b = answerButtons[i].get())
            b->onClick.Add(this, [this, i] { AnswerPressed(static_cast<int>(i)); });
    if (UiButton* close = closeButton.get()) close->onClick.Add(this, [this] { Close(); });
}

void ParentalGate::Hide() {
    asking = false;
    if (SceneObject* p = panel.get()) p->SetActive(false);
}

void ParentalGate::Ask(std::function<void()> proceed) {
    if (asking) {
        Log::Write("Parental gate: already asking; the new link is dropped");
        return;
    }
    const int buttons = static_cast<int>(answerButtons.size());
    // A single button could only carry the right answer, so the question would test nothing.
    if (buttons < 2) {
        Log::Write("Parental gate: needs at least two answer buttons; link not opened");
        return;
    }
    proceed_ = std::move(proceed);
    asking = true;
    wrongAnswers = 0;
    // Two-digit numbers, and the same digits swapped among the answers, so that the words
    // must really be read.
    wantedNumber = Random::Range(21, 100);
    // A number ending in 0 moves up by one, 40 to 41, because 40 swapped would be 04, no two-digit
    // number.
    if (wantedNumber % 10 == 0) ++wantedNumber;
    // The first wrong answer is the wanted number with its digits swapped: 42 gives 24. The rest
    // are random and may repeat; the loop below sorts that out.
    std::vector<int> others = {(wantedNumber % 10) * 10 + wantedNumber / 10};
    while (static_cast<int>(others.size()) < buttons - 1) others.push_back(Random::Range(11, 100));
    shownNumbers.assign(static_cast<size_t>(buttons), 0);
    const int right = Random::Below(buttons);
    // Starting with the wanted number keeps it off the wrong buttons, so exactly one answer is
    // right.
    std::vector<int> used = {wantedNumber};
    size_t next = 0;
    for (int i = 0; i < buttons; ++i) {
        if (i == right) {
            shownNumbers[static_cast<size_t>(i)] = wantedNumber;
            continue;
        }
        // A number already used steps on through 11 to 99 until it is new: 55, which swaps to
        // itself, becomes 56, and 99 wraps round to 11.
        int n = next < others.size() ? others[next++] : 11;
        while (std::find(used.begin(), used.end(), n) != used.end()) n = 11 + (n - 10) % 89;
        used.push_back(n);
        shownNumbers[static_cast<size_t>(i)] = n;
    }
    if (UiText* q = questionText.get()) q->text = "Tap the number " + NumberInWords(wantedNumber);
    for (int i = 0; i < buttons; ++i)
        if (UiButton* b = answerButtons[static_cast<size_t>(i)].get())
            if (UiText* label = LabelOf(*b))
                label->text = std::to_string(shownNumbers[static_cast<size_t>(i)]);
    if (SceneObject* p = panel.get()) p->SetActive(true);
}

void ParentalGate::AnswerPressed(int index) {
    // shownNumbers keeps the last question's values after the gate closes, so a late press is
    // stopped by `asking` and not by the index check.
    if (!asking || index < 0 || index >= static_cast<int>(shownNumbers.size())) return;
    if (shownNumbers[static_cast<size_t>(index)] == wantedNumber) {
        // The continuation is taken out and the gate hidden before the call, since the callback
        // may ask for another link; that request would otherwise be refused, or its continuation
        // wiped.
        auto proceed = std::move(proceed_);
        proceed_ = nullptr;
        Hide();
        if (proceed) proceed();
        return;
    }
    // A wrong answer below the limit leaves the same question and numbers up. With the default of
    // 3 the third mistake closes the gate.
    if (++wrongAnswers >= maxWrongAnswers) {
        Log::Write("Parental gate closed after " + std::to_string(wrongAnswers) + " wrong answers");
        Close();
    }
}

void ParentalGate::Close() {
    proceed_ = nullptr;
    Hide();
}

}  // namespace sv
