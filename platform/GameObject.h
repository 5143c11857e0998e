#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class GameObject;
class Renderer;
class Scene;

// Behaviour attached to a scene object. Lifecycle: Awake when added, OnEnable/OnDisable as the object's
// active state in the hierarchy changes, Start before the first Update, Update and LateUpdate every frame
// while enabled and active, OnDestroy when the object or the component is destroyed. The default Update and
// LateUpdate do nothing and tell the scene so, which then calls them no more: most components have neither.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // What the component draws changed: its object is listed again (see GameObject::MarkChanged).
    void MarkChanged();
    // Whether Update is called: a component with nothing to do until it is started again says so, and the frame
    // walks it no more.
    void SetUpdates(bool on);

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool updates_ = true, lateUpdates_ = true;  // until the default hook has run
};

// Rectangle of a UI object in its parent: anchors are fractions of the parent's rectangle, the pivot a
// fraction of this one. With equal anchors `size` is the size; with spread anchors it is added to the
// anchored span (negative values inset).
struct RectLayout {
    Vec2 size;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};

// A node of the scene: name, tag, active flag, parent, children in sibling order (which is drawing order),
// a transform (local position, scale, rotation about z) and an optional rectangle.
class GameObject : public Object {
public:
    // Creates an object under `parent`, or as a root of the current scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Creates an object with a rectangle of the given size.
    static GameObject* CreateRect(std::string name, GameObject* parent, Vec2 size);

    ~GameObject() override;

    // Deactivates the object at once and removes it with its children at the end of the frame.
    static void Destroy(GameObject* object);
    // Removes the object and its children now. Not to be called on an object whose component is running.
    static void DestroyImmediate(GameObject* object);
    bool isDestroyed() const { return destroyed_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // "Root/Child/Leaf".
    std::string Path() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the object keeps its place, scale and rotation on screen.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();  // drawn in front of its siblings
    void SetAsFirstSibling();
    // Direct or deeper child by relative path "A/B"; the first match in sibling order.
    GameObject* Find(std::string_view path) const;
    // First active-or-not descendant with this name, depth first.
    GameObject* FindDeep(std::string_view name) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Transform. Positions are in the parent's local coordinates (reference pixels, y up).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees);
    // Transform of this object's local space into its parent's, and into the scene (canvas reference pixels).
    Affine LocalToParent() const;
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 worldPosition() const { return LocalToWorld().Apply({0, 0}); }
    void SetWorldPosition(Vec2 p);

    // Rectangle.
    bool hasRect() const { return hasRect_; }
    const RectLayout& rect() const { return rect_; }
    void SetRect(const RectLayout& rect);
    void SetSize(Vec2 size);
    // The rectangle's size after anchoring; zero without a rectangle.
    Vec2 RectSize() const;
    // The rectangle in the object's own local space.
    Rect LocalRect() const;
    // The rectangle's four corners in the scene: bottom left, top left, top right, bottom right.
    void WorldCorners(Vec2 out[4]) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf()) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void DestroyComponent(Component* component);

    // What this object draws changed (its place, rectangle, children, components or what one of them shows):
    // the object and its ancestors are listed afresh on the next frame, which reuses the last frame's items for
    // every subtree not marked, and the scene is drawn again.
    void MarkChanged();

private:
    friend class Scene;
    friend class Component;
    friend class Renderer;
    // The subtree as the renderer last listed it: which listing, where its items lie in that frame's list, and
    // what they were worked out from.
    struct Listed {
        uint64_t listing = 0;
        uint32_t first = 0, end = 0;
        const void* canvas = nullptr;
        Affine toScreen, toWorld;
        float alpha = 0;
        Vec2 size;
    };
    // MarkChanged, and the scene's objects or components came, went, showed, hid or moved in the order.
    void MarkRearranged();
    // MarkChanged without drawing again for it: what is listed differently the next time anything is drawn.
    void MarkToList() const;
    // Something under this object may have an update to call: the frame phases walk into it again.
    void WakeUpdates();
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool becameActive);
    std::unique_ptr<GameObject> Detach();
    // Where localPosition (0, 0) lies in the parent's space: the anchor reference point.
    Vec2 AnchorPoint() const;

    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool hasRect_ = false;
    RectLayout rect_;
    mutable bool toList_ = true;
    mutable Listed listed_;
    // Nothing under this object (itself included) had a start, update or late update left to call when the frame
    // phases last walked it: they skip it until WakeUpdates.
    bool quietUpdates_ = false;
};

}  // namespace platform
