/*
 * Turns a move held as two ids back into its card and pile by indexing the registry's lists, so
 * both ids must be valid positions there when resolved.
 */
#include "table/CardAndStack.h"

#include "platform/Strings.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

CardAndStack::CardAndStack(const Card& card, const Stack& stack) : cardId(card.Id), stackId(stack.Id()) {}

Card* CardAndStack::GetCard() const { return ShareData::registry().cards[cardId]; }

Stack* CardAndStack::GetStack() const { return ShareData::registry().stacks[stackId]; }

std::string CardAndStack::ToString() const {
    return platform::Format("[CardAndStack] card = {0} , stackId = {1}", GetCard()->ToString(), stackId);
}

}  // namespace TorvelGame
