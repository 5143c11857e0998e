/*
 * Holds the tree of root objects, searches it and runs its update phases. Searches and phases go
 * depth first, parents before children, and pass over inactive or destroyed objects with all
 * beneath them. Each phase first gathers weak references to the components it will call, then
 * checks each again before the call, since an earlier hook may have removed or disabled it.
 * Destroyed objects stay in the tree until RemoveDestroyed, which a frame runs after its hooks.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace platform {

Scene::Scene() = default;
Scene::~Scene() { Clear(); }

// Each root leaves the list before it dies, so code run by its destruction doesn't find it there;
// a root added meanwhile is cleared too.
void Scene::Clear() {
    while (!roots_.empty()) {
        std::unique_ptr<GameObject> last = std::move(roots_.back());
        roots_.pop_back();
    }
    pendingDestroy_.clear();
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

namespace {
// Active objects depth first, in drawing order.
template <typename Visit>
void Walk(const std::vector<std::unique_ptr<GameObject>>& list, Visit& visit) {
    for (auto& o : list) {
        if (!o->activeSelf() || o->isDestroyed()) continue;
        visit(o.get());
        Walk(o->children(), visit);
    }
}
}  // namespace

std::vector<GameObject*> Scene::ActiveObjects() const {
    std::vector<GameObject*> out;
    auto collect = [&out](GameObject* o) { out.push_back(o); };
    Walk(roots_, collect);
    return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto collect = [&](GameObject* o) {
        if (o->tag() == tag) out.push_back(o);
    };
    Walk(roots_, collect);
    return out;
}

GameObject* Scene::FindActive(std::string_view nameOrPathSuffix) const {
    GameObject* found = nullptr;
    bool byPath = nameOrPathSuffix.find('/') != std::string_view::npos;
    // The leading slash makes a suffix match whole names: "Table/Card" finds "Root/Table/Card" but
    // not "Root/BigTable/Card".
    std::string suffix = std::string(1, '/').append(nameOrPathSuffix);
    auto match = [&](GameObject* o) {
        // The walk can't be stopped early, so later matches are ignored and the first in drawing
        // order wins.
        if (found) return;
        if (!byPath) {
            if (o->name() == nameOrPathSuffix) found = o;
            return;
        }
        std::string path = o->Path();
        if (path == nameOrPathSuffix || (path.size() > suffix.size() && path.ends_with(suffix))) found = o;
    };
    Walk(roots_, match);
    return found;
}

// Components of active objects that the phase calls, gathered before any runs so that hooks may change the
// scene. Subtrees with nothing left to call are skipped, and marked so on the way.
template <typename Called>
std::vector<Weak<Component>> Scene::ActiveComponents(Called called) const {
    std::vector<Weak<Component>> out;
    CollectCalled(roots_, called, out);
    return out;
}

template <typename Called>
bool Scene::CollectCalled(const std::vector<std::unique_ptr<GameObject>>& list, Called& called,
                          std::vector<Weak<Component>>& out) {
    bool any = false;
    for (auto& o : list) {
        if (!o->activeSelf() || o->isDestroyed() || o->quietUpdates_) continue;
        bool busy = false;
        for (auto& c : o->components()) {
            if (called(*c)) out.emplace_back(c.get());
            busy = busy || !c->started_ || c->updates_ || c->lateUpdates_;
        }
        // The recursive call stands first: after a true `busy`, || would skip it and the
        // children's components would not be gathered.
        busy = CollectCalled(o->children(), called, out) || busy;
        // Inactive children count as idle here, so a mark can cover them; it must be cleared
        // before one that wakes can be called again.
        o->quietUpdates_ = !busy;
        any = any || busy;
    }
    return any;
}

void Scene::RunUpdate() {
    // A component not started yet starts before its first update, whether it has one or not.
    for (auto& weak : ActiveComponents([](const Component& c) { return !c.started_ || c.updates_; })) {
        Component* c = weak.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!c->started_) {
            // Set before the call, so a Start that throws or re-enters the update is not run
            // twice.
            c->started_ = true;
            c->Start();
            if (!weak.get() || !c->isActiveAndEnabled()) continue;
        }
        if (c->updates_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    for (auto& weak : ActiveComponents([](const Component& c) { return c.lateUpdates_; })) {
        Component* c = weak.get();
        // A component added since this frame's update has not started, so it waits for the next
        // frame.
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::RemoveDestroyed() {
    // Taken out first, so objects marked while these die wait for the next call.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& weak : pending) {
        GameObject* o = weak.get();
        // Already gone, for example with a parent destroyed earlier in this loop.
        if (!o) continue;
        std::unique_ptr<GameObject> owned = o->Detach();
    }
}

Scene& CurrentScene() { return Runtime::Current().scene(); }

void MarkSceneChanged() {
    if (auto* runtime = Runtime::CurrentOrNull()) runtime->scene().MarkChanged();
}

void MarkSceneStructureChanged() {
    if (auto* runtime = Runtime::CurrentOrNull()) runtime->scene().MarkStructureChanged();
}

}  // namespace platform
