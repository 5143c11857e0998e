/*
 * Holds the tween nodes and moves each one along by the time since it was added. Add puts a node
 * on the list; Adopt, Kill and the nodes themselves only set flags, and Update alone drops the
 * flagged nodes, once its pass is over. Until then ended or adopted nodes stay in the list, so the
 * queries filter with Live.
 */
#include "platform/TweenManager.h"

#include <algorithm>

namespace platform {
namespace {
bool Live(const std::shared_ptr<detail::TweenNode>& node) { return !node->nested && !node->IsOver(); }
}  // namespace

void TweenManager::Add(const std::shared_ptr<detail::TweenNode>& node) {
    // The node's own time counts from here, so its delay begins now.
    node->createdAt = clock_.now();
    tweens_.push_back(node);
}

bool TweenManager::Adopt(const std::shared_ptr<detail::TweenNode>& node) {
    auto it = std::find(tweens_.begin(), tweens_.end(), node);
    // A started node has already fired onStart and captured its values, so it stays with the
    // manager.
    if (it == tweens_.end() || node->nested || node->hasStarted()) return false;
    // Left in the list until the end of the pass: Update may be walking it.
    node->nested = true;
    return true;
}

void TweenManager::Update(const Clock& clock) {
    // By index: callbacks may add tweens, which then start in this same pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Holding a pointer of its own keeps the node valid when a callback's Add makes the vector
        // reallocate.
        std::shared_ptr<detail::TweenNode> node = tweens_[i];
        if (!node->nested) node->Advance(clock.now() - node->createdAt);
    }
    std::erase_if(tweens_, [](auto& node) { return node->nested || node->IsOver(); });
}

bool TweenManager::HasActive() const {
    return std::any_of(tweens_.begin(), tweens_.end(), Live);
}

std::optional<Ticks> TweenManager::NextChange() const {
    std::optional<Ticks> next;
    const Ticks now = clock_.now();
    for (const auto& node : tweens_) {
        if (!Live(node)) continue;
        const Ticks since = node->NextChange(now - node->createdAt);
        if (since == detail::TweenNode::kForever) continue;
        // The node answers in its own time: created at 100 with a next change at 50, it is due at
        // 150.
        const Ticks at = std::max(now, node->createdAt + since);
        if (!next || at < *next) next = at;
        if (*next == now) break;
    }
    return next;
}

size_t TweenManager::activeCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), Live);
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Gathered first because Finish runs callbacks that may add to tweens_; tweens added that way
    // are not killed here.
    std::vector<std::shared_ptr<detail::TweenNode>> hit;
    for (auto& node : tweens_)
        if (Live(node) && node->Targets(target)) hit.push_back(node);
    for (auto& node : hit) {
        if (complete) node->Finish();
        node->killed = true;
    }
    return static_cast<int>(hit.size());
}

int TweenManager::Complete(const std::vector<const Object*>& targets) {
    int ended = 0;
    // By index: a callback may add a tween, which must end too.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<detail::TweenNode> node = tweens_[i];
        if (!Live(node)) continue;
        if (std::none_of(targets.begin(), targets.end(), [&](const Object* t) { return node->Targets(t); })) continue;
        node->Finish();
        node->killed = true;
        ++ended;
    }
    return ended;
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](auto& node) { return Live(node) && node->Targets(target); });
}

void TweenManager::KillAll() {
    for (auto& node : tweens_) node->killed = true;
}

}  // namespace platform
