/*
 * Keeps the scene tree and passes its changes on to hooks and drawing. A node owns its components
 * and children, the current scene owns the roots, and a move between parents takes the owning
 * pointer out of one list before it goes into another. Active state is worked out by walking up
 * the parents, so code that changes it compares the state before and after and runs the hooks when
 * the effective state flips. Places and sizes are computed from the ancestors at each request,
 * without a cache. Changes to what is drawn end in MarkChanged or MarkRearranged, which flag the
 * path to the root.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace platform {

// The flag changes before the hook runs, so the hook already sees the new state. On an inactive
// object only the flag is kept, and PropagateActive reads it when the object becomes active.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_ && gameObject_->activeInHierarchy()) {
        if (on)
            OnEnable();
        else
            OnDisable();
    }
    if (gameObject_) gameObject_->MarkRearranged();
}

void Component::MarkChanged() {
    if (gameObject_) gameObject_->MarkChanged();
}

// Switching on must also clear the quiet flags up to the root, because the frame phases skip a
// quiet subtree and would not reach this component. Before attachment only the flag is stored, and
// Attach does the waking.
void Component::SetUpdates(bool on) {
    updates_ = on;
    if (on && gameObject_) gameObject_->WakeUpdates();
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// All OnDestroy hooks run before any component is freed, so a hook can still reach the object's
// other components and its children. The children go last, and their own hooks find this object
// without components.
GameObject::~GameObject() {
    for (auto& c : components_) c->OnDestroy();
    components_.clear();
    children_.clear();
}

// The new object goes to the end of its parent's list, so it is drawn in front of its siblings.
// The raw pointer is taken first because the owner is moved away.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        CurrentScene().AddRoot(std::move(object));
    }
    // Marking follows the linking, so the walk to the root includes the new parent.
    raw->MarkRearranged();
    return raw;
}

GameObject* GameObject::CreateRect(std::string name, GameObject* parent, Vec2 size) {
    GameObject* object = Create(std::move(name), parent);
    object->hasRect_ = true;
    object->rect_.size = size;
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Read before destroyed_ is set, since a destroyed object counts as inactive and OnDisable
    // would then be skipped.
    bool wasActive = object->activeInHierarchy();
    object->destroyed_ = true;
    if (wasActive) object->PropagateActive(false);
    CurrentScene().QueueDestroy(object);
    object->MarkRearranged();
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object) return;
    // Marked while still linked: after Detach there is no parent to walk up to, and the old
    // ancestors would keep their previous listing.
    object->MarkRearranged();
    if (object->activeInHierarchy()) {
        object->destroyed_ = true;
        object->PropagateActive(false);
    }
    object->destroyed_ = true;
    object->Detach();  // the returned owner goes out of scope here
}

// The caller takes over ownership, and dropping the result deletes the object. The search result
// is used unchecked, so parent_ and the parent's child list must agree.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_) return CurrentScene().DetachRoot(this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// One inactive or destroyed ancestor is enough to make the whole subtree inactive, whatever the
// flags below it say.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent both readings are false, so no hook runs. The flag is still
    // remembered, and PropagateActive descends into this object once the parent becomes active.
    bool before = activeInHierarchy();
    active_ = active;
    bool after = activeInHierarchy();
    if (active) WakeUpdates();
    if (before != after) PropagateActive(after);
    MarkRearranged();
}

void GameObject::PropagateActive(bool becameActive) {
    if (!becameActive) {
        // Routines owned by this object are stopped before any OnDisable hook runs.
        if (auto* runtime = Runtime::CurrentOrNull()) runtime->routines().StopOwnedBy(this);
    }
    // Components may create or destroy objects in these hooks: walk a snapshot.
    std::vector<Weak<Component>> snapshot;
    for (auto& c : components_) snapshot.emplace_back(c.get());
    for (auto& weak : snapshot) {
        Component* c = weak.get();
        if (!c || !c->enabled_) continue;
        if (becameActive) {
            // A component attached to an inactive object gets its Awake here, at its first
            // activation while enabled. The flag is set before the call so that a nested
            // activation does not wake it twice.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            c->OnEnable();
        } else {
            c->OnDisable();
        }
    }
    std::vector<Weak<GameObject>> kids;
    for (auto& child : children_) kids.emplace_back(child.get());
    // A child that is switched off itself, or destroyed, was inactive before and stays so, hence
    // its subtree gets no hooks.
    for (auto& weak : kids)
        if (GameObject* child = weak.get(); child && child->active_ && !child->destroyed_) child->PropagateActive(becameActive);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Moving an object under itself or a descendant would close a loop, and the walks to the root
    // would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Both values depend on the old ancestors and must be read before Detach.
    Affine world = LocalToWorld();
    bool before = activeInHierarchy();
    MarkChanged();  // where it was
    std::unique_ptr<GameObject> self = Detach();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        CurrentScene().AddRoot(std::move(self));
    if (worldPositionStays) {
        Affine parentWorld = parent ? parent->LocalToWorld() : Affine{};
        // World is parent world times local, so the inverse gives the new local transform. The
        // anchor is subtracted because LocalToParent adds it: with local.tx 30 and an anchor at
        // 10, localPosition_.x becomes 20. AnchorPoint needs the new parent_ to be set already.
        Affine local = parentWorld.Inverse() * world;
        Vec2 anchor = AnchorPoint();
        localPosition_ = {local.tx - anchor.x, local.ty - anchor.y, localPosition_.z};
        Vec2 s = local.Scale();
        localScale_ = {s.x, s.y, localScale_.z};
        localRotation_ = local.RotationDegrees();
    }
    // The new ancestors may have been marked quiet before this object came under them.
    WakeUpdates();
    bool after = activeInHierarchy();
    if (before != after) PropagateActive(after);
    MarkRearranged();
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : CurrentScene().roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : CurrentScene().roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index means the final place. With A, B, C, moving A to 2 leaves B, C after the erase and
    // gives B, C, A after the insert, so the clamped index never passes the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == from) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    MarkRearranged();
}

// The large index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Without a slash the whole path is the name. When the first child called A has no B, the search
// for "A/B" goes on to the next child called A.
GameObject* GameObject::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& child : children_) {
        if (child->destroyed_ || child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& child : children_) {
        if (child->destroyed_) continue;
        if (child->name_ == name) return child.get();
        if (GameObject* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkChanged();
}

void GameObject::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkChanged();
}

void GameObject::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    MarkChanged();
}

void GameObject::SetRect(const RectLayout& rect) {
    hasRect_ = true;
    rect_ = rect;
    MarkChanged();
}

void GameObject::SetSize(Vec2 size) {
    hasRect_ = true;
    rect_.size = size;
    MarkChanged();
}

// A parent 200 wide with anchors 0.25 and 0.75 and a size of -20 gives 200 * 0.5 - 20 = 80.
// Without a sized parent only the object's own size counts.
Vec2 GameObject::RectSize() const {
    if (!hasRect_) return {};
    Vec2 parentSize = parent_ ? parent_->RectSize() : Vec2{};
    return {parentSize.x * (rect_.anchorMax.x - rect_.anchorMin.x) + rect_.size.x,
            parentSize.y * (rect_.anchorMax.y - rect_.anchorMin.y) + rect_.size.y};
}

// The pivot is the local origin: a 100 by 40 rectangle with a centred pivot starts at (-50, -20).
Rect GameObject::LocalRect() const {
    Vec2 size = RectSize();
    return {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y, size.x, size.y};
}

// The pivot picks the point between the two anchors. In a parent 200 wide with a centred pivot,
// anchors 0.25 and 0.75 and an own pivot of 0 give -100 + 200 * 0.25 = -50. Unless both objects
// have rectangles, positions count from the parent's origin.
Vec2 GameObject::AnchorPoint() const {
    if (!parent_ || !parent_->hasRect_ || !hasRect_) return {};
    Rect p = parent_->LocalRect();
    Vec2 anchor{rect_.anchorMin.x + (rect_.anchorMax.x - rect_.anchorMin.x) * rect_.pivot.x,
                rect_.anchorMin.y + (rect_.anchorMax.y - rect_.anchorMin.y) * rect_.pivot.y};
    return {p.x + p.w * anchor.x, p.y + p.h * anchor.y};
}

Affine GameObject::LocalToParent() const {
    return Affine::Make(AnchorPoint() + localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

Affine GameObject::LocalToWorld() const {
    Affine local = LocalToParent();
    return parent_ ? parent_->LocalToWorld() * local : local;
}

// Undoes LocalToWorld for the position: into the parent's space, then less the anchor that
// LocalToParent adds again. Depth is kept.
void GameObject::SetWorldPosition(Vec2 p) {
    Affine parentWorld = parent_ ? parent_->LocalToWorld() : Affine{};
    Vec2 target = parentWorld.Inverse().Apply(p) - AnchorPoint();
    SetLocalPosition({target.x, target.y, localPosition_.z});
}

void GameObject::WorldCorners(Vec2 out[4]) const {
    Rect r = LocalRect();
    Affine m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

// The owner is linked and the component stored before Awake, so the hook can use gameObject() and
// find itself among the components. On an inactive object Awake waits for PropagateActive.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    WakeUpdates();
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Checked again because Awake may have disabled the component or deactivated the object.
        if (raw->enabled_ && raw->gameObject_ && activeInHierarchy()) raw->OnEnable();
    }
    MarkRearranged();
}

// A component that is not on this object is ignored. OnDisable comes before OnDestroy, and only if
// the component was in effect.
void GameObject::DestroyComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [component](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    if (component->enabled_ && activeInHierarchy()) component->OnDisable();
    component->OnDestroy();
    components_.erase(it);
    MarkRearranged();
}

void GameObject::MarkChanged() {
    MarkToList();
    MarkSceneChanged();
}

void GameObject::MarkRearranged() {
    MarkChanged();
    MarkSceneStructureChanged();
}

void GameObject::MarkToList() const {
    // Up to the root every time: an ancestor listed since may have been cleared while this one was not listed.
    for (const GameObject* o = this; o; o = o->parent_) o->toList_ = true;
}

void GameObject::WakeUpdates() {
    // Up to the root: an ancestor may have been found quiet while this object was not walked (inactive).
    for (GameObject* o = this; o; o = o->parent_) o->quietUpdates_ = false;
}

}  // namespace platform
