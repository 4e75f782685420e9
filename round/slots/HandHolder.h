#pragma once

#include "round/cards/Card.h"
#include "round/cards/DisplayCard.h"
#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/events/EventHandlers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class ScreenGame;

// One hand slot of the play screen: up to five cards fanned out on an arc. The player drops a card from
// the belt on it (a move), the slot evaluates and highlights its poker hand, and a tap claims the hand
// for score, coins and gems. After every move each slot ticks the bombs, dynamite, bubbles and fire on
// its cards; the rocket, the nuke, the fairy's shuffle, the avalanche and the end of the round clear or
// refill it. Main thread only, in the per-frame step and the pointer events of its touch area.
//
// Its sources: HandHolder.cpp (set-up, layout, queries), HandHolderDrop.cpp (drops, jokers, added
// cards), HandHolderHighlight.cpp (evaluation and showing the hand), HandHolderClaim.cpp (claims and
// their flights), HandHolderTicks.cpp (move ticks, boosts and clearing).
class HandHolder : public engine::Component,
                   public engine::IDropHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
    ENGINE_TYPE(HandHolder, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "HandHolder";
    static constexpr int MAX_CARDS = 5;

    // What a joker dropped into a slot turns into.
    enum class eJokerFeature { BLOCKER = 0, DYNAMITE = 1, BOMB = 2, FIRE = 3, SHUFFLE = 4 };

    // One card of the slot. Entries are shared: the play screen keeps the entry of the last drop, and
    // a claim hands the round the slot's entries as they stood.
    class HandCard {
    public:
        std::shared_ptr<Card> card;
        engine::Ref<DisplayCard> displayCard;
        float arcCurrent = 0;  // radians: the card's place on the arc now
        float arcDesired = 0;  // radians: where it is heading
        float radiusAdd = 0;   // extra distance from the arc, shrinking to 0: a new card slides in
    };
    using HandCardList = std::vector<std::shared_ptr<HandCard>>;

    // Layout: the arc's spacing and radius, and how fast cards and the glow follow.
    static constexpr float ARC_SPACING = 0.108f;
    static constexpr float ARC_RADIUS = 1800;
    static constexpr float SLIDE_IN_RADIUS = 120;
    static constexpr float GLOW_MAX = 0.6f;
    // The scale of a card in a slot.
    static constexpr float CARD_SCALE = 1.2f;

    HandHolder() = default;
    static void Describe(engine::TypeBuilder<HandHolder>& type);

    // Properties.
    GameDefines::eHandType _pHandType() const { return _handType; }
    bool _pClaimHandEnabled() const { return _claimHandEnabled; }
    void _pClaimHandEnabled(bool enabled) { _claimHandEnabled = enabled; }
    bool _pDroppableEnabled() const { return _droppableEnabled; }
    void _pDroppableEnabled(bool enabled) { _droppableEnabled = enabled; }
    int _pCardCount() const { return CardCount(); }
    GameDefines::eHandType _pPlayedHandType() const { return _playedHandType; }
    void _pPlayedHandType(GameDefines::eHandType handType) { _playedHandType = handType; }
    engine::Transform* _pTransCards() const { return _transCards.Get(); }
    // Null until the slot's first Initialise.
    const HandCardList* _pHandCards() const { return _handCards ? &*_handCards : nullptr; }
    const HandCardList& _pHandCardsUnused() const { return _handCardsUnused; }
    int _pHandMask() const { return _handMask; }
    int _pIndex() const { return _index; }

    // Set-up and layout (HandHolder.cpp).
    void Initialise(int index);
    void ReturnCardsInHandToPool();
    int CardCount() const;
    float GetArcValue(int index) const;
    engine::Vector3 GetCentrePosition() const;
    int GemsInHand() const;
    int BombsInHand() const;
    int DynamiteInHand() const;
    int BonusMovesInHand() const;
    void UpdateUnusedCardListForVines(const std::shared_ptr<HandCard>& lastDroppedCard);
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    // Drops (HandHolderDrop.cpp).
    void OnDrop(engine::PointerEventData& eventData) override;
    bool ChooseJokerFeature(DisplayCard& displayCard);
    void AddCard(DisplayCard* displayCard);

    // Evaluation and showing the hand (HandHolderHighlight.cpp).
    void PrepareAndEvaluate();
    int SortHandCardsForEvaluation();
    std::vector<std::shared_ptr<Card>> CreateEvaluationHand(int count) const;
    void SortHandCardsForDisplay();
    void SetAcesHigh();
    bool IsDeadHand() const;
    void ShowHandHighlight(GameDefines::eHandType oldHandType);
    void HideHandHighlight(GameDefines::eHandType handType);
    void KillHighlights();
    void ClearHandHighlight();
    void InitialiseHandHighlight();

    // Claims (HandHolderClaim.cpp). The play screen's claims pass no pointer event.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerClick();
    void RocketSelect();
    void CreateCoinEffect(const engine::Transform* source, float angle, float velocity, uint64_t coinsValue);
    void CreateCardGemEffect(DisplayCard* displayCard);
    void CreateCardBonusMovesEffect(DisplayCard* displayCard);
    static float CoinsValueToScale(uint64_t coinsValue);
    void CoinMovementEnd(uint64_t amount);
    void GemMovementEnd(uint64_t amount);
    void BonusMovesMovementEnd(int amount);

    // Move ticks, boosts and clearing (HandHolderTicks.cpp).
    void OnCardDropped(const std::shared_ptr<Card>& cardDropped);
    void RocketHit();
    void RocketDestroy();
    void NukeInitialise();
    void GameOverInitialise();
    bool GameOverDestroy();
    void SwirlStart();
    void ShuffleInitialise(std::vector<DisplayCard*>& displayCards);
    void ShuffleAddDisplayCard(DisplayCard* displayCard);
    void AvalancheAddDisplayCard(DisplayCard* displayCard);
    void ShuffleEnd();

    // Layout parts (each may be missing and is then skipped, except the card container and the ten
    // hand-name texts, one per hand type from NO_HAND to ROYAL_FLUSH).
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::GameObject> _destroyedOverlay;
    engine::Ref<engine::Transform> _transCards;
    engine::Ref<engine::GameObject> _scorePopup;
    engine::Ref<engine::Animation> _scorePopupAnim;
    engine::Ref<engine::Text> _txtScore;
    engine::Ref<engine::Text> _txtScoreFrenzy;
    engine::Ref<engine::RectTransform> _scorePopupHolder;
    engine::Ref<engine::RectTransform> _highlightFrame;
    engine::Ref<engine::GameObject> _highlightPair;
    engine::Ref<engine::GameObject> _highlightThree;
    engine::Ref<engine::GameObject> _highlightFour;
    engine::Ref<engine::GameObject> _highlightFive;
    engine::Ref<engine::GameObject> _highlightRoyal;
    engine::Ref<engine::GameObject> _highlightDead;
    engine::Ref<engine::ParticleSystem> _collectPair;
    engine::Ref<engine::ParticleSystem> _collectThree;
    engine::Ref<engine::ParticleSystem> _collectFour;
    engine::Ref<engine::ParticleSystem> _collectFive;
    engine::Ref<engine::ParticleSystem> _collectRoyal;
    engine::Ref<engine::GameObject> _frenzyParticles;
    std::vector<engine::Ref<engine::GameObject>> _handNameTexts;
    engine::Ref<engine::Animation> _handNameAnim;
    engine::Ref<engine::Image> _imgHolder;
    engine::Ref<engine::Image> _imgHolderGlow;
    engine::Ref<engine::GameObject> _shadow;
    engine::Ref<engine::Transform> _centre;

protected:
    void OnFrame() override;

private:
    // The six highlights, in the order pair, three, four-card, five-card, royal, dead hand.
    enum class eHighlight { PAIR, THREE, FOUR, FIVE, ROYAL, DEAD, COUNT };
    static constexpr size_t HIGHLIGHT_COUNT = static_cast<size_t>(eHighlight::COUNT);
    static constexpr size_t BURST_COUNT = HIGHLIGHT_COUNT - 1;  // the dead hand has no burst

    std::array<engine::GameObject*, HIGHLIGHT_COUNT> Highlights() const;
    std::array<engine::ParticleSystem*, BURST_COUNT> Bursts() const;
    static std::optional<eHighlight> HighlightOf(GameDefines::eHandType handType, int cardCount);
    static std::optional<eHighlight> ClaimHighlightOf(GameDefines::eHandType handType);
    void PlaceHighlightFrame(eHighlight highlight, int cardCount);
    void PlayHandNameOut();

    // The fan layout of one frame.
    void ZapCards();
    void LayOutCards(const ScreenGame& screen);
    void ShowFaces();
    void UpdateGlow();

    // Drops.
    void EnterCard(DisplayCard& displayCard, bool wasJoker);
    void ReturnJokerUsedUp(DisplayCard& displayCard, ScreenGame& screen);
    // A card object under the container, readied as a card of this slot.
    void PlaceInSlot(DisplayCard& displayCard);
    std::shared_ptr<HandCard> AppendEntry(DisplayCard& displayCard);
    // The entry's arc at its place after the evaluation, so that it slides in radially at its angle.
    void PlaceOnArc(HandCard& entry) const;
    int DisplayCardsInContainer() const;
    int CountEntries(bool (*carries)(const DisplayCard&)) const;

    // Claims.
    struct ClaimTotals;
    void ClaimHand();
    void ClaimEntry(size_t index, int hits, ClaimTotals& totals);
    void HitVine(DisplayCard& displayCard, int hits, ClaimTotals& totals);
    void HitBlocker(const std::shared_ptr<HandCard>& entry, int hits, ClaimTotals& totals);
    void ScoreCard(const std::shared_ptr<HandCard>& entry, ClaimTotals& totals);
    // The card leaves play: its card object goes back to the pool, the entry out of the slot, the card
    // back to the deck.
    void LeavePlay(const std::shared_ptr<HandCard>& entry);
    void ShowScorePopup(double handScore, bool frenzy);
    // Coins fly only in level rounds once the round's coins are unlocked.
    static bool PaysCoins();

    // Ticks.
    struct TickResult;
    void TickEntry(const std::shared_ptr<HandCard>& entry, const std::shared_ptr<Card>& cardDropped,
                   TickResult& result);
    void TickTimer(const std::shared_ptr<HandCard>& entry, const std::shared_ptr<Card>& cardDropped,
                   TickResult& result);
    void TickBubble(const std::shared_ptr<HandCard>& entry);
    void TickFire(const std::shared_ptr<HandCard>& entry);
    void BlowUpSlot(DisplayCard* centre);
    void AddDisplayCardKeepingPlace(DisplayCard& displayCard);

    // Shared steps.
    // Answers whether the entry was in the slot.
    bool RemoveEntry(const std::shared_ptr<HandCard>& entry);
    void ReturnToPool(DisplayCard& displayCard);
    static void ReturnUsedCard(const HandCard& entry);
    static void ReturnUsedCard(const std::shared_ptr<Card>& card, bool wasJoker);
    static bool IsBlocker(const HandCard& entry);
    static engine::Vector2 ScreenPointOf(const DisplayCard* displayCard);
    bool InHand(int position) const;

    int _index = 0;
    std::optional<HandCardList> _handCards;
    HandCardList _handCardsUnused;
    GameDefines::eHandType _handType = GameDefines::eHandType::NO_HAND;
    int _handMask = 0;
    float _highlightValue = 0;
    bool _doHighlight = false;
    bool _claimHandEnabled = false;
    bool _droppableEnabled = false;
    GameDefines::eHandType _playedHandType = GameDefines::eHandType::INVALID;
    // The slot shows itself dead: it is heard going dead once, though its hand type stays NO_HAND.
    bool _deadHandShown = false;
};

ENGINE_ENUM_NAMES(HandHolder::eJokerFeature, BLOCKER, DYNAMITE, BOMB, FIRE, SHUFFLE)
