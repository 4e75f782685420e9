#pragma once

#include "round/cards/Card.h"
#include "round/cards/Deck.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <optional>
#include <string_view>

// The manager of the round's draw deck and used pile. Cards that leave play go to the used pile; when
// the draw deck runs out, the used pile is shuffled back in and a new pass of the deck begins.
class ControllerDeck : public engine::Component {
    ENGINE_TYPE(ControllerDeck, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerDeck";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerDeck - ";

    static ControllerDeck* _pInstance() { return _instance.Get(); }
    // Null when the controller has no such deck.
    Deck* _pDeck() { return _deck ? &*_deck : nullptr; }
    Deck* _pUsedDeck() { return _usedDeck ? &*_usedDeck : nullptr; }

    // A new shuffled draw deck with the canned cards on top, and a new empty used pile.
    void CreateDeck(std::string_view fullDeckString, std::string_view cannedDeckString, int numBlockers, int numJokers);
    // Deals the top card and advances dealIndex; when the draw deck runs out, the used pile is shuffled
    // in and dealIndex goes back to 0. Null without decks, or when the draw deck was already empty.
    std::shared_ptr<Card> DealCard(int& dealIndex);
    std::shared_ptr<Card> GetCard(int value, int suit);
    int GetDeckSize() const;
    // A card that leaves play: a joker that a slot turned into another card becomes a joker again;
    // a card of the deck goes to the used pile, any other card is dropped.
    void ReturnUsedCard(const std::shared_ptr<Card>& card, bool wasJoker);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    inline static engine::Ref<ControllerDeck> _instance;

    std::optional<Deck> _deck;
    std::optional<Deck> _usedDeck;
};
