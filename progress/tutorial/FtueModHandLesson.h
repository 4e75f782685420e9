#pragma once

#include "progress/tutorial/FtueModScript.h"

#include <string_view>
#include <vector>

// What a five-card hand lesson teaches: its texts, the card the finger drags into the second slot, the
// cards that slot admits, the hand and the funnel step.
struct HandLesson {
    // Where the lessons' messages show.
    static constexpr float TEXT_Y = 2300;

    struct CardName {
        GameDefines::eValue value;
        GameDefines::eSuit suit;
    };
    std::string_view dragKey;
    std::string_view handMadeKey;
    CardName card;
    std::vector<CardName> admitted;
    GameDefines::eHandType hand;
    FtueScript::eFtueFunnelEventID funnelStep;
};

// The steps of a hand lesson, by the values its modules' states share.
enum class HandLessonStep {
    WAIT_321 = 0,
    START = 1,
    STOPCONVEYOR = 2,
    FINGER_DRAG = 3,
    HAND_MADE = 4,
    COMPLETE = 5,
    ROUND = 6,
    END = 7
};

// The script the rounds of levels 4, 5 and 6 share: one five-card hand in the second slot, then the round
// handed back at a slowed belt with the speed-up button. Its steps in FtueModHandLesson.cpp.
void EnterHandLessonStep(const HandLesson& lesson, HandLessonStep step);

template <class TState>
class FtueModHandLesson : public FtueModScript<TState> {
    ENGINE_TYPE_INLINE(FtueModHandLesson, FtueModScript<TState>, "FtueModHandLesson")
public:
    using eState = TState;

protected:
    explicit FtueModHandLesson(const HandLesson& lesson)
        : FtueModScript<TState>({.switchNeeds = FtueScript::PLAY_SCREEN,
                                 .stepNeeds = FtueScript::PLAY_SCREEN,
                                 .stopsInPause = true,
                                 .resetsClaimedHand = true}),
          _lesson(lesson) {}

    void EnterState(eState state) override {
        const auto step = static_cast<HandLessonStep>(state);
        if (step == HandLessonStep::END) this->Stop();
        EnterHandLessonStep(_lesson, step);
    }

    void StepState(eState state) override {
        using namespace FtueScript;
        switch (static_cast<HandLessonStep>(state)) {
            case HandLessonStep::WAIT_321: this->WaitForIntro(StateOf(HandLessonStep::START)); break;
            case HandLessonStep::START:
                if (QueuedMessages() <= 1) {
                    HoldBelt(false);
                    this->SwitchToState(StateOf(HandLessonStep::STOPCONVEYOR), true);
                }
                break;
            case HandLessonStep::STOPCONVEYOR:
                HoldBeltAt(5);
                ExitTo(BeltStopped(), HandLessonStep::FINGER_DRAG);
                break;
            case HandLessonStep::FINGER_DRAG:
                this->Reminder(_lesson.dragKey, HandLesson::TEXT_Y);
                ExitTo(SlotForms(1, _lesson.hand), HandLessonStep::HAND_MADE);
                break;
            case HandLessonStep::HAND_MADE: ExitTo(SlotClaimed(1, _lesson.hand), HandLessonStep::COMPLETE); break;
            case HandLessonStep::COMPLETE: ExitTo(this->_stateTimer > 1, HandLessonStep::ROUND); break;
            case HandLessonStep::ROUND:
                HoldBelt(false);
                ExitTo(RoundEnded(), HandLessonStep::END);
                break;
            case HandLessonStep::END: break;
        }
    }

private:
    static eState StateOf(HandLessonStep step) { return static_cast<eState>(step); }
    void ExitTo(bool exit, HandLessonStep next) { FtueModScript<TState>::ExitTo(exit, StateOf(next)); }

    const HandLesson& _lesson;
};
